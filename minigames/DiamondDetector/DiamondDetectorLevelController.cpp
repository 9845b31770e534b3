/*
 * Walks one level's objects in order and keeps both buttons, the trigger and the detector's meter
 * in step with the current one. Set has to run before the walk begins, since it fills the list and
 * rewinds _index, while Start only wires events. From then on the trigger's OnDetectionEnd brings
 * the buttons back, OnDecisionMade disposes of them, and StartNewScenario either moves to the next
 * object or hands over to the minigame manager.
 */
#include "minigames/DiamondDetector/DiamondDetectorLevelController.h"

#include "engine/log/Log.h"
#include "minigames/DiamondDetector/DecisionButton.h"
#include "minigames/DiamondDetector/DetectorTrigger.h"
#include "minigames/DiamondDetector/DiamondDetectorBehaviour.h"
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

void DiamondDetectorLevelController::Start() {
    // A second Start must not attach again, or each event would run its handlers twice.
    if (_subscribed) return;
    _subscribed = true;
    if (auto* trigger = _detectorTrigger.Get())
        trigger->OnDetectionEnd.Attach(this, &DiamondDetectorLevelController::DetectionEnd);
    for (auto* button : {_pressMachineButton.Get(), _vaultBoxButton.Get()})
        if (button) OnDecisionMade.Attach(button, &DecisionButton::Dispose);
}

void DiamondDetectorLevelController::Set(int index) {
    int count = int(PreciousObjectLevels.size());
    if (count == 0) {
        engine::Log::Error(
            "DiamondDetectorLevelController: there are no levels; level {0} has nothing to scan", index);
        return;
    }
    // The remainder in C++ keeps the sign of the dividend, so count is added before the second
    // remainder. With 3 levels, index 5 gives 2, and index -1 gives (-1 + 3) % 3 = 2.
    int wrapped = ((index % count) + count) % count;
    if (wrapped != index)
        engine::Log::Warning("DiamondDetectorLevelController: there is no level {0} of {1}; level {2} plays",
                             index, count, wrapped);
    _levelIndex = wrapped;
    _preciousObjects = PreciousObjectLevels[size_t(wrapped)].Objects;
    _index = 0;
    // The buttons keep whatever object they had when the level is empty, and the first
    // AdvanceScenario then finishes the game, because 0 >= -1.
    if (_preciousObjects.empty()) {
        engine::Log::Error("DiamondDetectorLevelController: level {0} has no objects", wrapped);
        return;
    }
    for (auto* button : {_pressMachineButton.Get(), _vaultBoxButton.Get()})
        if (button) button->Set(_preciousObjects.front().Get());
}

engine::GameObject* DiamondDetectorLevelController::CurrentObject() const {
    // Covers the empty level, where _index is 0 but there is no element to read.
    if (_index < 0 || size_t(_index) >= _preciousObjects.size()) return nullptr;
    return _preciousObjects[size_t(_index)].Get();
}

void DiamondDetectorLevelController::DetectionEnd() {
    for (auto* button : {_pressMachineButton.Get(), _vaultBoxButton.Get()})
        if (button) button->Respawn();
}

void DiamondDetectorLevelController::StartNewScenario() {
    AdvanceScenario();
}

bool DiamondDetectorLevelController::AdvanceScenario() {
    // The size becomes an int before 1 is taken off; as an unsigned value, an empty list would
    // wrap to a huge number and the code below would read outside it. With 3 objects, _index 2
    // finishes and stays 2, so CurrentObject still gives the last object.
    if (_index >= int(_preciousObjects.size()) - 1) {
        FinishGame();
        return false;
    }
    ++_index;
    auto* object = _preciousObjects[size_t(_index)].Get();
    for (auto* button : {_pressMachineButton.Get(), _vaultBoxButton.Get()})
        if (button) button->SetPreciousObject(object);
    if (auto* trigger = _detectorTrigger.Get()) trigger->Reset();
    if (auto* detector = _diamondDetector.Get()) detector->DetectMeter.Reset();
    return true;
}

void DiamondDetectorLevelController::FinishGame() {
    if (auto* game = DiamondDetectorMinigameManager::Instance())
        game->FinishGame();
    else
        engine::Log::Error(
            "DiamondDetectorLevelController: the last object is decided, but no minigame runs");
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
