#pragma once
// Cleans the box by touches, as a person would. Once the intro has handed
// the scoop over it presses and keeps the finger down, and sweeps the box
// in lanes like a lawn: along each lane from the far left to the bin, the
// tray's back pushing or carrying what it meets over the step into the
// bin, back along the same (now clean) lane, then over to the next; round
// again while lumps are left. It reads the scene only to know where the
// scoop's target is and when the box is clean; the same build plays the
// same cleaning. There is no losing script: nothing here can be lost.
#include "content/ScriptedPlayer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {
class LitterBoxMinigameManager;
}

namespace heist::content::litterbox {

class LitterBoxScriptedPlayer : public ScriptedPlayer {
public:
    static constexpr int FingerId = 0;
    // Pixels a frame the finger moves, at most.
    static constexpr float MovePixels = 4.0f;
    static constexpr float SweepPixels = 2.5f;
    static constexpr int LaneCount = 5;

    explicit LitterBoxScriptedPlayer(
        MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxMinigameManager& game)
        : _game(&game) {}
    ~LitterBoxScriptedPlayer() override { Release(); }

    void Step() override;
    bool Done() const override;
    void Release() override;

private:
    enum class Leg { ToLane, Sweep, Back };

    // Moves the finger so the scoop's target heads for `goal`; true once it is there.
    bool Toward(const engine::Vector3& goal, float pixels);
    engine::Vector3 TargetPosition() const;
    float LaneZ() const;

    engine::Ref<MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxMinigameManager> _game;
    bool _touching = false;
    engine::Vector2 _finger;
    Leg _leg = Leg::ToLane;
    int _lane = 0;
    int _legFrames = 0;
};

} // namespace heist::content::litterbox
