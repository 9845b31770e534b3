/*
 * Takes a level from its template to the win. Init builds and wires it, then the intro routine
 * waits and connects the pointer events; from there the first touch starts the tool, and each
 * press and release switches the beam and its haptic. Activators report to CheckFinishCondition,
 * whose countdown starts the win routine. The level is held in a static Ref that the methods look
 * up anew, and _finished stops a late intro or a second win.
 */
#include "minigames/LaserCutter/LaserCutterController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routines/Wait.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/RewardedObjectManager.h"

#include <algorithm>

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

using engine::Ref;
using Managers::VibrationManager;

namespace {
void Trigger(engine::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}
} // namespace

engine::Transform* LaserCutterController::LastTouchPoint() {
    auto* level = _currentLevel.Get();
    return level ? level->_lastTouchPoint.Get() : nullptr;
}

// With 3 devices, item 2 is returned unchanged, while 3 and -1 are logged and give 0. That 0 is a
// usable index only if a device exists, which ChooseLaser checks before calling.
int LaserCutterController::DeviceIndexFor(int selectedItem, int deviceCount) {
    if (selectedItem >= 0 && selectedItem < deviceCount) return selectedItem;
    engine::Log::Error("LaserCutterController: skin item {0} has no laser device (the level has {1}); "
                       "device 0 plays",
                       selectedItem, deviceCount);
    return 0;
}

void LaserCutterController::Init(int levelIndex) {
    _instance = this;
    // Cleared before the checks below, so a failed build leaves no earlier level current and the
    // methods that test for one do nothing.
    _currentLevel = nullptr;
    _finished = false;
    if (_levels.empty()) {
        engine::Log::Error("LaserCutterController: the level list is empty; nothing to play");
        return;
    }
    int count = int(_levels.size());
    // Wraps like a ring: with 4 levels, 5 gives 1 and -1 gives 3.
    const engine::Template& chosen = _levels[size_t(((levelIndex % count) + count) % count)];
    Ref<engine::GameObject> levelObject = engine::Instantiate(chosen, GetGameObject());
    auto* level = levelObject ? levelObject->GetComponent<LaserCutterLevel>() : nullptr;
    if (!level) {
        engine::Log::Error("LaserCutterController: level template {0} has no LaserCutterLevel",
                           chosen.Name());
        return;
    }
    // Must be set before the terrain is initialized, because AddToVacuumObjects looks the level up
    // here for each reported block.
    _currentLevel = level;
    if (auto* terrain = level->_destructible.Get()) {
        Ref<LaserCutterController> self(this);
        // Hooked before Initialize so that blocks created during that call are reported too. The
        // Ref lets the callback outlive the controller.
        terrain->BlockCreated = [self](int x, int y, engine::Transform* block) {
            if (auto* me = self.Get()) me->AddToVacuumObjects(x, y, block);
        };
        terrain->Initialize();
    }
    // Item 0 stays selected when there is no reward manager.
    int selected = 0;
    if (auto* items = GameManager::RewardedObjectManager())
        selected = items->GetSelectedItem(Managers::MiniGameTypes::LaserCut);
    ChooseLaser(selected);
    // The tool needs its input handler before the first touch calls StartClipper, which subscribes
    // through it.
    if (auto* clipper = level->_clipperController.Get()) clipper->Init(_inputHandler.Get());
    StartRoutine(IntroRoutine());
}

void LaserCutterController::ChooseLaser(int selectedItem) {
    auto* level = _currentLevel.Get();
    if (!level || level->_laserBehaviours.empty()) {
        engine::Log::Error("LaserCutterController: the level has no laser device");
        return;
    }
    // Every device goes off first, so the chosen one is the only one left on, whatever the
    // template had active.
    for (auto& device : level->_laserBehaviours)
        if (auto* d = device.Get()) d->GetGameObject()->SetActive(false);
    int index = DeviceIndexFor(selectedItem, int(level->_laserBehaviours.size()));
    auto* laser = level->_laserBehaviours[size_t(index)].Get();
    if (laser) laser->GetGameObject()->SetActive(true);
    level->_laser = laser;
}

void LaserCutterController::AddToVacuumObjects(int x, int y, engine::Transform* objectToAdd) {
    auto* level = _currentLevel.Get();
    if (!level || !objectToAdd) return;
    auto& cells = level->_objectsToVacuumIndex;
    // The list holds the cells still waited for. A match moves the block to objectsToVacuum and
    // drops its cell, so a later block at the same cell is ignored unless the cell was listed
    // twice.
    auto it = std::find(cells.begin(), cells.end(), BlockCoordinate{x, y});
    if (it == cells.end()) return;
    level->objectsToVacuum.push_back(Ref<engine::Transform>(objectToAdd));
    cells.erase(it);
}

engine::Routine LaserCutterController::IntroRoutine() {
    // Held as a Ref across the wait and looked up again afterwards, since the level can be
    // destroyed in between.
    Ref<LaserCutterLevel> level = _currentLevel;
    Trigger(_cameraAnimator.Get(), StartTrigger);
    if (auto* l = level.Get()) Trigger(l->_thiefAnimator.Get(), StartTrigger);
    co_await engine::Wait::Seconds(IntroSeconds);
    auto* l = level.Get();
    // A level that is gone or already won gets no input handlers.
    if (!l || _finished) co_return;
    if (auto* laser = l->_laser.Get()) {
        laser->ShowModel(true);
        laser->ActivateUpdates();
    }
    if (auto* input = _inputHandler.Get()) {
        // The first touch starts the tool before the same touch lights the beam.
        input->PointerDownInput.Attach(this, &LaserCutterController::OnFirstTouch);
        input->PointerDownInput.Attach(this, &LaserCutterController::OnLaserOn);
        input->PointerUpInput.Attach(this, &LaserCutterController::OnLaserOff);
    }
}

// Detaches itself, so later touches switch the beam without starting the tool again.
void LaserCutterController::OnFirstTouch(const engine::PointerEventData&) {
    if (auto* input = _inputHandler.Get())
        input->PointerDownInput.Detach(this, &LaserCutterController::OnFirstTouch);
    auto* level = _currentLevel.Get();
    if (auto* clipper = level ? level->_clipperController.Get() : nullptr) clipper->StartClipper();
}

void LaserCutterController::OnLaserOn(const engine::PointerEventData&) {
    // Keeps running until StopContinuousHaptic is called, on release or at the start of the win.
    VibrationManager::ContinuousHaptic(0.4f, 0.9f, 999999.0f, this, true);
    auto* level = _currentLevel.Get();
    if (auto* laser = level ? level->_laser.Get() : nullptr) laser->ShowBeam(true);
}

void LaserCutterController::OnLaserOff(const engine::PointerEventData&) {
    VibrationManager::StopContinuousHaptic();
    auto* level = _currentLevel.Get();
    if (auto* laser = level ? level->_laser.Get() : nullptr) laser->ShowBeam(false);
}

void LaserCutterController::CheckFinishCondition() {
    auto* level = _currentLevel.Get();
    if (!level) return;
    VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    // From a count of 3, the first two calls leave 2 and 1 and return; the third reaches 0 and
    // starts the win. Further calls take the count below zero, where _finished stops them.
    --level->_activatedClipperCount;
    if (level->_activatedClipperCount > 0 || _finished) return;
    _finished = true;
    StartRoutine(WinRoutine());
}

engine::Routine LaserCutterController::WinRoutine() {
    Ref<LaserCutterLevel> level = _currentLevel;
    // The release handler is detached just below, so a finger still down at this moment could no
    // longer end the haptic itself.
    VibrationManager::StopContinuousHaptic();
    VibrationManager::StopAllHaptics();
    if (auto* input = _inputHandler.Get()) {
        input->PointerUpInput.Detach(this, &LaserCutterController::OnLaserOff);
        input->PointerDownInput.Detach(this, &LaserCutterController::OnLaserOn);
        input->PointerDownInput.Detach(this, &LaserCutterController::OnFirstTouch);
    }
    if (auto* l = level.Get()) {
        // Stopping the tool also unhooks its drag, so it cannot move during the closing animation.
        if (auto* clipper = l->_clipperController.Get()) clipper->StopClipper();
        if (auto* laser = l->_laser.Get()) {
            laser->ShowBeam(false);
            laser->DeactivateUpdates();
            laser->ShowModel(false);
        }
        if (auto* plunger = l->_plungerObject.Get()) plunger->SetActive(true);
        Trigger(l->_plungerAnimator.Get(), EnterTrigger);
        for (auto& hidden : l->objectsToDestroy)
            if (auto* go = hidden.Get()) go->SetActive(false);
    }
    // The score goes out at once; OnFinished follows 1.0 + 1.7 = 2.7 s later.
    OnScored.Raise(WinScore);
    co_await engine::Wait::Seconds(ScoreToExitSeconds);
    VibrationManager::Vibrate(HapticPattern::Success);
    // Looked up again after the wait; if the level has gone, the camera still exits and the game
    // still finishes.
    if (auto* l = level.Get()) Trigger(l->_diamondAnimator.Get(), ExitTrigger);
    Trigger(_cameraAnimator.Get(), ExitTrigger);
    co_await engine::Wait::Seconds(ExitToFinishSeconds);
    OnFinished.Raise();
}

void LaserCutterController::VacuumObjects_SetParent() {
    auto* level = _currentLevel.Get();
    auto* plunger = level ? level->_plungerObject.Get() : nullptr;
    if (!plunger) return;
    // Blocks destroyed since they were collected read as null and are skipped.
    for (auto& object : level->objectsToVacuum)
        if (auto* t = object.Get()) t->SetParent(plunger->GetTransform(), true);
}

void LaserCutterController::GameScored(int score) {
    VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    OnScored.Raise(score);
}

void LaserCutterController::OnGameStart() {
    StartRoutine(IntroRoutine());
}

void LaserCutterController::OnDestroy() {
    // Another controller may have taken the static slot in Init; only the current holder clears
    // it, so destroying an older one leaves the running level alone.
    if (_instance.Get() == this) {
        _instance = nullptr;
        _currentLevel = nullptr;
    }
}

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
