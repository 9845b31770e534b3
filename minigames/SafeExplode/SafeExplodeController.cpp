/*
 * Carries a level from its build to the finish event. Init creates the level and starts the intro
 * routine, which turns on digging and the camera follow after a short wait. Balls reaching the
 * finish shut both down and feed the countdown; the countdown, through either a further arrival or
 * Update, starts the finish routine, which raises OnScore first and OnFinish last.
 */
#include "minigames/SafeExplode/SafeExplodeController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routines/Wait.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

using engine::Ref;

SafeExplodeLevel* SafeExplodeController::CurrentLevel() {
    auto* me = _instance.Get();
    return me ? me->_currentLevel.Get() : nullptr;
}

CameraController* SafeExplodeController::CameraController() {
    auto* me = _instance.Get();
    return me ? me->_cameraController.Get() : nullptr;
}

void SafeExplodeController::Init(int levelIndex) {
    _instance = this;
    _controlFinish.Reset();
    _currentLevel = nullptr;
    if (_levels.empty()) {
        engine::Log::Error("SafeExplodeController: the level list is empty; nothing to play");
        return;
    }
    int count = int(_levels.size());
    // The double modulo keeps the index in range for negatives too: with 4 levels, 5 picks 1 and
    // -1 picks 3.
    const engine::Template& chosen = _levels[size_t(((levelIndex % count) + count) % count)];
    Ref<engine::GameObject> levelObject = engine::Instantiate(chosen, GetGameObject());
    auto* level = levelObject ? levelObject->GetComponent<SafeExplodeLevel>() : nullptr;
    if (!level) {
        engine::Log::Error("SafeExplodeController: level template {0} has no SafeExplodeLevel",
                           chosen.Name());
        return;
    }
    _currentLevel = level;
    auto* camera = _cameraController.Get();
    if (auto* clipper = _clipperController.Get())
        clipper->Init(_inputHandler.Get(), camera ? camera->_gameCamera.Get() : nullptr,
                      level->DestructibleTerrain());
    StartRoutine(IntroRoutine());
}

engine::Routine SafeExplodeController::IntroRoutine() {
    // The routine holds a Ref and reads it again after the wait, because the level may be gone by
    // then.
    Ref<SafeExplodeLevel> level = _currentLevel;
    if (auto* l = level.Get(); l && l->StartAnimator()) l->StartAnimator()->SetTrigger("Start");
    co_await engine::Wait::Seconds(StartSeconds);
    auto* l = level.Get();
    // A ball may reach the finish during the wait; going on would switch digging and the follow
    // back on after they were stopped.
    if (!l || _finished) co_return;
    if (auto* clipper = _clipperController.Get()) clipper->Control_On();
    auto* start = l->CameraStartTransform();
    if (auto* camera = _cameraController.Get(); camera && start) camera->StartFollow(start->Position().y);
}

void SafeExplodeController::OnObjectCollected() {
    Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
}

void SafeExplodeController::OnObjectReachFinish() {
    // Only the first arrival stops digging and the follow, but each one counts for the countdown
    // below. A lone arrival starts the win after 2 s; a second one 0.7 s after the first starts it
    // right then.
    if (!_finished) {
        _finished = true;
        if (auto* clipper = _clipperController.Get()) clipper->Control_Off();
        auto* level = _currentLevel.Get();
        if (auto* camera = _cameraController.Get())
            camera->StopFollow(level ? level->CameraEndTransform() : nullptr);
    }
    if (_controlFinish.Arrive()) StartFinish();
}

void SafeExplodeController::Update() {
    if (_controlFinish.Tick(engine::Time::DeltaTime())) StartFinish();
}

void SafeExplodeController::StartFinish() {
    // An arrival and the timer both lead here, and the flag keeps the finish from playing twice.
    if (_finishAnimStarted) return;
    _finishAnimStarted = true;
    StartRoutine(FinishRoutine());
}

engine::Routine SafeExplodeController::FinishRoutine() {
    Ref<SafeExplodeLevel> level = _currentLevel;
    OnScore.Raise();
    if (auto* l = level.Get(); l && l->FinishAnimator()) l->FinishAnimator()->SetTrigger("Walk");
    // Counted from the start of the finish, the walk begins at about 0.4 s and ends at about 0.8
    // s, and OnFinish follows at about 2.4 s. The last wait runs alongside the tween, so
    // lengthening the walk eats into the dance.
    co_await engine::Wait::Seconds(WalkDelaySeconds);
    if (auto* l = level.Get(); l && l->FinishAnimator() && l->FinishAnimatorWalkTarget()) {
        Ref<engine::Transform> walker(l->FinishAnimator()->GetTransform());
        engine::Tween::MoveLocal(walker, l->FinishAnimatorWalkTarget()->LocalPosition(), WalkSeconds)
            .SetOnComplete([level] {
                auto* done = level.Get();
                if (!done) return;
                if (auto* a = done->FinishAnimator()) a->SetTrigger("Dance");
                if (auto* p = done->FinishParentAnimator()) p->SetTrigger("Finish");
            });
    }
    co_await engine::Wait::Seconds(DanceSeconds);
    OnFinish.Raise();
}

void SafeExplodeController::OnDestroy() {
    // Cleared only if it still points here, so destroying an old controller can't wipe out a newer
    // one's registration.
    if (_instance.Get() == this) _instance = nullptr;
}

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
