#pragma once
// The equations of the tablet. It sums what the tiles report; a full pair
// that misses the target flashes red, the target itself solves the
// equation: the tick pops, the cable is cut 0.25 s later through the
// minigame, the next equation is set up at 0.75 s and the tiles forget
// their last report at 1 s. Every level plays the same three equations.
//
// The solve's delayed calls are hosted on this object, so they go with the
// minigame (a restart drops them). From the solving report until the next
// equation is set up, and for good after the last, the tiles take no taps.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "minigames/TurnOffElectricity/VoltEquation.h"

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

class DraggableNumber;
class SlotManager;

class VoltNumberManager : public engine::Component {
public:
    static constexpr int TileCount = 3;
    static constexpr float CutDelaySeconds = 0.25f;
    static constexpr float NextEquationDelaySeconds = 0.75f;
    static constexpr float LateResetDelaySeconds = 1.0f;
    static constexpr float TickPopScale = 0.05f;
    static constexpr float TickPopSeconds = 0.1f;
    static constexpr engine::Color WrongColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color TickColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color SecondSignColor{0.0f, 0.89f, 1.0f, 0.79f};
    static constexpr engine::Color ThirdSignColor{0.08f, 1.0f, 0.0f, 0.79f};

    // The game's equations, in order.
    static std::vector<VoltEquation> BuildEquations();

    void Awake() override;

    void OnSlotsFull(bool value);
    void OnCalculation(int volt);
    void IterateNextEquation();
    void IterateVoltSign(int index);

    int CurrentAnswer() const { return _currentAnswer; }
    int CurrentVolt() const { return _currentVolt; }
    bool SlotsFull() const { return _slotsFull; }
    const std::vector<VoltEquation>& Equations() const { return _voltEquations; }
    // Taps are ignored while a solved equation plays out, and after the last.
    bool TilesLocked() const { return _tilesLocked; }

    // ---- Template data ----
    engine::Ref<SlotManager> _slotManager;
    engine::Ref<engine::SpriteRenderer> _voltSign;
    engine::Ref<engine::TextMesh> AnswerText;
    std::vector<engine::Ref<DraggableNumber>> VoltNumbers;
    std::vector<engine::Ref<engine::SpriteRenderer>> CorrectSigns;
    int Index = 0;

    int Answer = 0;

private:
    // Tiles take the values of equation `index` and Answer its target; false when there is none.
    bool LoadEquation(int index);
    void ShowAnswer();
    void LockTiles(bool locked);
    void SetUpNextEquation();

    std::vector<VoltEquation> _voltEquations;
    int _currentVolt = 0;
    int _currentAnswer = 0;
    bool _slotsFull = false;
    bool _tilesLocked = false;
};

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
