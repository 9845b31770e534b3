/*
 * Runs one chase from road building to its result. Init sets up road, car and camera and launches
 * StartSequence, which waits for the start animation, sets car and police moving and schedules
 * steering and traffic. OnCrash and FinishMiniGame then compete to set _outcome; both end through
 * StopTheChase and report by raising events. Since work is spread over routines and delayed calls,
 * _outcome is checked again wherever control returns after a wait that precedes driving or
 * steering.
 */
#include "minigames/Getaway/GetawayController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/Getaway/GetawayLevel.h"
#include "minigames/Getaway/PlayerController.h"
#include "minigames/Getaway/PoliceController.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

using engine::Ref;

int GetawayController::SelectedItem() const {
    auto* items = GameManager::RewardedObjectManager();
    return items ? items->GetSelectedItem(Managers::MiniGameTypes::Getaway) : 0;
}

void GetawayController::Init(int levelIndex) {
    _instance = this;
    if (_levels.empty()) {
        engine::Log::Error(NoRoadsError);
        return;
    }
    int count = int(_levels.size());
    // The second modulo brings negative indices into range: with 4 roads, -1 gives -1, then 3,
    // then 3, while 5 gives 1, then 5, then 1.
    _currentLevelIndex = ((levelIndex % count) + count) % count;
    Ref<engine::GameObject> road = engine::Instantiate(_levels[size_t(_currentLevelIndex)], GetGameObject());
    _currentLevel = road ? road->GetComponent<GetawayLevel>() : nullptr;
    // A road without a level root does not stop the chase: later uses of _currentLevel check for
    // null, so it runs without traffic.
    if (!_currentLevel)
        engine::Log::Error("GetawayController: road template {0} has no level root",
                           _levels[size_t(_currentLevelIndex)].Name());

    // Car 0 must exist because it is the fallback for a bad skin selection below.
    if (_playerControllers.empty() || !_playerControllers[0]) {
        engine::Log::Error("GetawayController: the template holds no car to drive");
        return;
    }
    int item = SelectedItem();
    // The negative test has to come before the cast, since -1 as size_t would be a huge index.
    if (item < 0 || size_t(item) >= _playerControllers.size() || !_playerControllers[size_t(item)]) {
        engine::Log::Error("GetawayController: no car for the selected item {0}; driving car 0", item);
        item = 0;
    }
    _playerController = _playerControllers[size_t(item)];
    PlayerController* car = _playerController.Get();

    if (auto* camera = _miniGameCamera.Get(); camera && car->CameraParent() && car->CameraStartPos()) {
        auto* t = camera->GetTransform();
        // The pose is set after the parenting, so the start position and rotation are what the
        // camera ends up with under its new parent.
        t->SetParent(car->CameraParent(), true);
        t->SetPosition(car->CameraStartPos()->Position());
        t->SetRotation(car->CameraStartPos()->Rotation());
    }
    _animationParentAnimator = car->AnimationParent();
    car->GetGameObject()->SetActive(true);
    StartRoutine(StartSequence());
}

engine::Routine GetawayController::StartSequence() {
    auto* car = _playerController.Get();
    if (!car) co_return;
    car->Init(_inputHandler.Get());
    if (auto* animator = _animationParentAnimator.Get()) animator->SetTrigger(StartTrigger);
    // Something must call SetStartAnimationEnded(true) or the chase stays here; this holds even
    // when there is no animator to trigger.
    co_await engine::Wait::Until([this] { return _startAnimationEnded; });
    if (_outcome != Outcome::None) co_return;
    // The car is fetched again because the pointer taken before the wait may no longer be valid.
    car = _playerController.Get();
    if (!car) co_return;
    car->MoveForward_Start();
    car->MoveForward_StartSlowly(RampSeconds);
    if (auto* police = _policeController.Get()) {
        police->MoveForward_Start();
        police->MoveForward_StartSlowly(RampSeconds);
    }
    Ref<GetawayController> self(this);
    engine::Tween::DelayedCall(Ref<engine::Object>(this), ControlDelaySeconds, [self] {
        auto* me = self.Get();
        // A chase decided during the delay must stay stopped; without this test steering and
        // traffic would come on after StopTheChase had turned them off.
        if (!me || me->_outcome != Outcome::None) return;
        me->_chaseRunning = true;
        if (auto* c = me->_playerController.Get()) c->Control_Start();
        if (auto* level = me->_currentLevel.Get()) level->StartTheLevel();
    });
}

void GetawayController::StopTheChase() {
    _chaseRunning = false;
    if (auto* level = _currentLevel.Get()) level->StopTheLevel();
    if (auto* police = _policeController.Get()) police->MoveForward_Stop();
    if (auto* car = _playerController.Get()) {
        car->MoveForward_Stop();
        car->Control_Stop();
    }
}

void GetawayController::OnCrash() {
    if (_outcome != Outcome::None) {
        engine::Log::Info("GetawayController: a crash after the chase was decided is ignored");
        return;
    }
    Managers::VibrationManager::Vibrate(HapticPattern::Failure);
    if (auto* car = _playerController.Get()) car->OnCrash();
    ++_currentCrash;
    // With three lives, hits 1 and 2 call MoveOneStep(1) and MoveOneStep(2), and hit 3 falls
    // through to the failure. Position 0 is therefore not requested from here.
    if (_currentCrash < _lifeLimit) {
        if (auto* police = _policeController.Get()) police->MoveOneStep(_currentCrash);
        return;
    }
    // Set before the delayed event, so a finish line crossed in the meantime is turned away by
    // FinishMiniGame.
    _outcome = Outcome::Failed;
    StopTheChase();
    if (auto* car = _playerController.Get()) car->Fail();
    Ref<GetawayController> self(this);
    engine::Tween::DelayedCall(Ref<engine::Object>(this), FailDelaySeconds, [self] {
        if (auto* me = self.Get()) me->Failed.Raise();
    });
}

void GetawayController::FinishMiniGame() {
    if (_outcome != Outcome::None) {
        engine::Log::Warning("GetawayController: the finish line after the chase was lost is ignored");
        return;
    }
    _outcome = Outcome::Finished;
    StartRoutine(FinishSequence());
}

// Stops the cars before the end animation is triggered, then raises Scored ahead of the wait and
// Finished after it, so listeners get the score first.
engine::Routine GetawayController::FinishSequence() {
    StopTheChase();
    if (auto* animator = _animationParentAnimator.Get()) animator->SetTrigger(EndTrigger);
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
    Scored.Raise();
    co_await engine::Wait::Seconds(FinishDelaySeconds);
    Finished.Raise();
}

void GetawayController::OnDestroy() {
    // A newer controller may already have put itself in _instance through Init; clearing it
    // regardless would drop that one.
    if (_instance.Get() == this) _instance.Reset();
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
