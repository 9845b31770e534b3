/*
 * Keeps the running sum of the placed tiles and moves through the equations. Awake loads the one
 * at Index and subscribes to the tiles and the slot count; tile reports then reach OnCalculation,
 * which flashes a wrong pair or passes a match to IterateNextEquation. That locks the tiles,
 * advances Index and schedules the cut, the next setup and the late reset. SetUpNextEquation
 * clears the sum and the slots and unlocks the tiles, unless no equation is left.
 */
#include "minigames/TurnOffElectricity/VoltNumberManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "minigames/TurnOffElectricity/DraggableNumber.h"
#include "minigames/TurnOffElectricity/SlotManager.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityMinigameManager.h"

#include <string>

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

using engine::Ref;
using engine::Tween;

// The last argument is the target: 1+2=3, 5+8=13 and 7+9=16, each made by one pair only. No single
// value may equal the target, since OnCalculation accepts a match without full slots, and the
// three values must differ, since it ignores a report equal to the previous one.
std::vector<VoltEquation> VoltNumberManager::BuildEquations() {
    return {VoltEquation(1, 2, 4, 3), VoltEquation(5, 3, 8, 13), VoltEquation(4, 7, 9, 16)};
}

void VoltNumberManager::Awake() {
    _voltEquations = BuildEquations();
    if (VoltNumbers.size() != size_t(TileCount))
        engine::Log::Error("VoltNumberManager: the tablet has {0} tiles, not {1}", VoltNumbers.size(),
                           TileCount);
    LoadEquation(Index);
    for (auto& ref : VoltNumbers) {
        auto* number = ref.Get();
        if (!number) continue;
        number->Initialize();
        number->OnPlus.Attach(this, &VoltNumberManager::OnCalculation);
        number->OnMinus.Attach(this, &VoltNumberManager::OnCalculation);
    }
    ShowAnswer();
    _currentAnswer = 0;
    if (auto* slots = _slotManager.Get()) slots->OnSlotsFull.Attach(this, &VoltNumberManager::OnSlotsFull);
}

bool VoltNumberManager::LoadEquation(int index) {
    if (index < 0 || size_t(index) >= _voltEquations.size()) {
        engine::Log::Error("VoltNumberManager: there is no equation {0}", index);
        return false;
    }
    const VoltEquation& e = _voltEquations[size_t(index)];
    const int values[TileCount] = {e.Volt_1, e.Volt_2, e.Volt_3};
    for (size_t i = 0; i < VoltNumbers.size() && i < size_t(TileCount); ++i)
        if (auto* number = VoltNumbers[i].Get()) number->VoltNumber = values[i];
    Answer = e.Answer;
    return true;
}

void VoltNumberManager::ShowAnswer() {
    if (auto* text = AnswerText.Get()) text->Text = std::to_string(Answer);
}

void VoltNumberManager::LockTiles(bool locked) {
    _tilesLocked = locked;
    for (auto& ref : VoltNumbers)
        if (auto* number = ref.Get()) number->SetTapsLocked(locked);
}

void VoltNumberManager::OnSlotsFull(bool value) {
    _slotsFull = value;
}

void VoltNumberManager::OnCalculation(int volt) {
    if (volt == _currentVolt) return;
    _currentVolt = volt;
    // In the first equation, 1 then 4 gives 5 with both slots full, so both tiles flash; taking
    // back 4 adds -4 and leaves 1, and placing 2 then reaches 3.
    _currentAnswer += volt;
    if (_slotsFull && _currentAnswer != Answer)
        for (auto& ref : VoltNumbers)
            if (auto* number = ref.Get(); number && number->GetReservedVolt())
                number->RunFalseStatement(WrongColor);
    if (_currentAnswer == Answer) IterateNextEquation();
}

void VoltNumberManager::IterateNextEquation() {
    // The delayed cut needs the old number, as Index has moved on by the time it runs.
    int solved = Index;
    if (solved < 0 || size_t(solved) >= _voltEquations.size()) {
        engine::Log::Error("VoltNumberManager: equation {0} solved, but there are only {1}", solved,
                           _voltEquations.size());
        return;
    }
    LockTiles(true);
    if (size_t(solved) < CorrectSigns.size()) {
        if (auto* tick = CorrectSigns[size_t(solved)].Get()) {
            tick->Color = TickColor;
            Tween::Scale(Ref<engine::Transform>(tick->GetTransform()),
                         engine::Vector3(TickPopScale, TickPopScale, TickPopScale), TickPopSeconds)
                .SetLoopPingPong(1);
        }
    } else {
        engine::Log::Error("VoltNumberManager: no tick for equation {0}", solved);
    }
    ++Index;

    Ref<engine::Object> host(GetGameObject());
    Ref<VoltNumberManager> self(this);
    Tween::DelayedCall(host, CutDelaySeconds, [solved] {
        if (auto* game = TurnOffElectricityMinigameManager::Instance()) game->CutCable(solved);
    });
    // The setup must not run inside the tile's report: GetAvailableSlot sets _wasOnSlot after
    // raising OnPlus and would undo the tile's Reset.
    Tween::DelayedCall(host, NextEquationDelaySeconds, [self] {
        if (auto* me = self.Get()) me->SetUpNextEquation();
    });
    Tween::DelayedCall(host, LateResetDelaySeconds, [self] {
        auto* me = self.Get();
        if (!me) return;
        for (auto& ref : me->VoltNumbers)
            if (auto* number = ref.Get()) number->LateReset();
    });
}

void VoltNumberManager::SetUpNextEquation() {
    // All solved: the tiles stay as they are, and stay locked.
    if (Index >= int(_voltEquations.size())) return;
    IterateVoltSign(Index);
    LoadEquation(Index);
    // Reset writes VoltNumber to the label, so the new values have to be loaded first.
    for (auto& ref : VoltNumbers)
        if (auto* number = ref.Get()) number->Reset();
    ShowAnswer();
    _currentAnswer = 0;
    // No tile is worth 0, so the first report of the new equation is not dropped as a repeat.
    _currentVolt = 0;
    if (auto* slots = _slotManager.Get()) slots->Reset();
    LockTiles(false);
}

void VoltNumberManager::IterateVoltSign(int index) {
    auto* sign = _voltSign.Get();
    if (!sign) return;
    // Index has already advanced, so 1 means the first equation was just solved; until then the
    // sign keeps its scene colour.
    if (index == 1)
        sign->Color = SecondSignColor;
    else if (index == 2)
        sign->Color = ThirdSignColor;
}

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
