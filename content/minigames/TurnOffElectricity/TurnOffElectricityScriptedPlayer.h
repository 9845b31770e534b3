#pragma once
// Solves the tablet by taps only, as a person would: 1 and 2, then 5 and 8,
// then 7 and 9, each once its equation is shown, the tiles take taps and
// the camera has settled on the tablet. It finds a tile by the number it
// shows and taps its screen point; a tap that placed nothing is tried again. There is no way to lose, so
// there is no losing script.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {
class DraggableNumber;
class TurnOffElectricityMinigameManager;
class VoltNumberManager;
} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts

namespace heist::content::turnoffelectricity {

namespace TOE = MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts;

class TurnOffElectricityScriptedPlayer : public ScriptedPlayer {
public:
    struct TapStep {
        int Equation;
        int Value;
    };
    // A player looks before each tap, and holds it briefly.
    static constexpr int FramesBeforeTap = 10;
    static constexpr int FramesHeld = 3;
    static constexpr int FingerId = 0;

    static const std::vector<TapStep>& Solution();

    explicit TurnOffElectricityScriptedPlayer(TOE::TurnOffElectricityMinigameManager& game);
    ~TurnOffElectricityScriptedPlayer() override;

    void Step() override;
    bool Done() const override { return _next >= Solution().size() && !_touching && !_released; }
    void Release() override;

private:
    TOE::VoltNumberManager* Volts() const;
    // The tile to tap now, when the tablet is ready for it.
    TOE::DraggableNumber* Ready() const;

    engine::Ref<TOE::TurnOffElectricityMinigameManager> _game;
    size_t _next = 0;
    int _readyFrames = 0;
    int _heldFrames = 0;
    bool _touching = false;
    bool _released = false;
    engine::Ref<TOE::DraggableNumber> _tapped;
    engine::Vector2 _finger;
};

} // namespace heist::content::turnoffelectricity
