/*
 * Runs one chase from the choice of track and skin to its reported result. Init builds the level,
 * picks the character set, prepares the player and plays the start animation; StartTheGame then
 * sets thief, dog and camera going together. Hits, jumps and passed obstacles come in as calls and
 * become haptics, tutorial changes or a failure. FinishTheGame and Fail exclude each other through
 * _finished and _gameOver, and both report their result by event after a delay.
 */
#include "minigames/DogEscape/DogEscapeController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/DogEscape/AnimatorController.h"
#include "minigames/DogEscape/CameraController.h"
#include "minigames/DogEscape/DogEscapeLevel.h"
#include "minigames/DogEscape/FollowerDogController.h"
#include "minigames/DogEscape/MovementController.h"
#include "minigames/DogEscape/PlayerController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

using engine::Ref;
using engine::Tween;

namespace {
void SetActiveAll(const std::vector<Ref<engine::GameObject>>& objects, bool active) {
    for (auto& o : objects)
        if (auto* go = o.Get()) go->SetActive(active);
}
void TriggerOn(engine::Animator* animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}
} // namespace

engine::Camera* DogEscapeController::MiniGameCamera() const {
    auto* camera = _cameraController.Get();
    return camera ? camera->GameCamera() : nullptr;
}

PlayerController* DogEscapeController::CurrentPlayer() const {
    return _playerController.Get();
}

DogEscapeLevel* DogEscapeController::CurrentLevel() const {
    return _currentLevel.Get();
}

void DogEscapeController::Init(int levelIndex) {
    _instance = this;
    if (_levels.empty()) {
        engine::Log::Error(NoLevelsError);
        return;
    }
    int count = int(_levels.size());
    // The double modulo also wraps negative indexes: with 3 tracks, 4 gives 1 and -1 gives 2.
    const engine::Template& track = _levels[size_t(((levelIndex % count) + count) % count)];
    Ref<engine::GameObject> level = engine::Instantiate(track, GetGameObject());
    _currentLevel = level ? level->GetComponent<DogEscapeLevel>() : nullptr;
    // Only logged: the run goes on without the level component, and FinishTheGame then leaves out
    // the closing scenery.
    if (!_currentLevel.Get())
        engine::Log::Error("DogEscapeController: the track {0} has no DogEscapeLevel at its root",
                           track.Name());

    int selected = 0;
    if (auto* items = GameManager::RewardedObjectManager())
        selected = items->GetSelectedItem(Managers::MiniGameTypes::DogEscape);
    // Has to precede the next two calls, because it sets the player that is initialised and the
    // animators that StartAnimation triggers.
    ChooseSkin(selected);
    if (auto* player = _playerController.Get()) player->Init(_inputHandler.Get());
    StartAnimation();
}

void DogEscapeController::ChooseSkin(int selectedItem) {
    // Both sets go off first, so objects left active in the template can't show two characters at
    // once.
    SetActiveAll(_defaultCharacter, false);
    SetActiveAll(_firstRewardedCharacter, false);
    if (selectedItem != 0 && selectedItem != 1) {
        engine::Log::Error("DogEscapeController: skin item {0} has no character set; the default set plays",
                           selectedItem);
        selectedItem = 0;
    }
    // Decided before anything is shown, so a fallback switches objects, player and animators to
    // the default set together.
    if (selectedItem == 1 && !_rewardedPlayerController.Get()) {
        engine::Log::Error(
            "DogEscapeController: the rewarded character set has no player; the default set plays");
        selectedItem = 0;
    }
    if (selectedItem == 0) {
        SetActiveAll(_defaultCharacter, true);
        _playerController = _defaultPlayerController;
        _thiefVisualAnimator = _defaultThiefVisualAnimator;
        _thiefParentVisualAnimator = _defaultThiefParentVisualAnimator;
    } else {
        SetActiveAll(_firstRewardedCharacter, true);
        _playerController = _rewardedPlayerController;
        _thiefVisualAnimator = _rewardedThiefVisualAnimator;
        _thiefParentVisualAnimator = _rewardedThiefParentVisualAnimator;
    }
}

void DogEscapeController::StartAnimation() {
    TriggerOn(_thiefParentVisualAnimator.Get(), StartTrigger);
    TriggerOn(_thiefVisualAnimator.Get(), StartTrigger);
    TriggerOn(_dogVisualAnimator.Get(), StartTrigger);
    if (auto* camera = _cameraController.Get()) camera->StartAnim();
}

void DogEscapeController::StartTheGame() {
    auto* player = _playerController.Get();
    if (!player) {
        engine::Log::Error("DogEscapeController: no thief to start");
        return;
    }
    // StopRun leaves _running set, so a repeated call or one after the end can't start the run
    // again.
    if (_running || _finished || _gameOver) return;
    _running = true;
    auto* dog = _dogController.Get();
    player->Model_SetActive(true);
    if (dog) dog->Model_SetActive(true);
    SetActiveAll(_animationCloseObjects, false);
    if (auto* camera = _cameraController.Get()) camera->InGameControl_Start(player->ModelParent());
    player->Movement_Start();
    player->Control_Start();
    if (dog) dog->Follow_Start(player->ModelParent());
}

// Tells whether a result already stands, and if so logs which call came too late.
bool DogEscapeController::Ended(const char* what) const {
    if (!_finished && !_gameOver) return false;
    engine::Log::Info("DogEscapeController: the run has already {0}; the {1} is ignored",
                      _finished ? "finished" : "failed", what);
    return true;
}

// Shared by both endings; a missing player, dog or camera is skipped and the others still stop.
void DogEscapeController::StopRun() {
    if (auto* player = _playerController.Get()) {
        player->Movement_Stop();
        player->Control_Stop();
    }
    if (auto* dog = _dogController.Get()) dog->Follow_Stop();
    if (auto* camera = _cameraController.Get()) camera->InGameControl_Stop();
}

void DogEscapeController::FinishTheGame() {
    // A repeated finish returns silently; a finish after a failure goes on to Ended and is logged.
    if (_finished) return;
    if (Ended("finish")) return;
    _finished = true;
    StopRun();
    auto* player = _playerController.Get();
    if (auto* animator = player ? player->AnimatorControl() : nullptr) animator->Finish();
    OnScore.Raise();
    Managers::VibrationManager::Vibrate(HapticPattern::Success);

    // The delayed calls hold a reference instead of a raw pointer and look everything up again
    // when they fire, since controller, level or player may be gone by then.
    Ref<DogEscapeController> self(this);
    Ref<engine::Object> host(GetGameObject());
    Tween::DelayedCall(host, FinishSceneryDelay, [self] {
        auto* me = self.Get();
        auto* level = me ? me->_currentLevel.Get() : nullptr;
        if (!level) return;
        TriggerOn(level->LevelFinishAnimator(), FinishTrigger);
        auto* p = me->_playerController.Get();
        auto* model = p ? p->ModelParent() : nullptr;
        if (auto* target = level->FinishCharacterTargetPos(); model && target)
            Tween::Move(Ref<engine::Transform>(model), target->Position(), FinishWalkSeconds);
    });
    // Both timers start now, so this one comes FinishReportDelay after the scenery. It stands
    // apart from the first so that OnFinish is raised even when the level or its target is
    // missing.
    Tween::DelayedCall(host, FinishSceneryDelay + FinishReportDelay, [self] {
        if (auto* me = self.Get()) me->OnFinish.Raise();
    });
}

void DogEscapeController::Fail() {
    if (_gameOver) return;
    if (Ended("fail")) return;
    // Set before the calls below, so that a finish arriving during any of them is refused.
    _gameOver = true;
    StopRun();
    Managers::VibrationManager::Vibrate(HapticPattern::Failure);
    if (auto* player = _playerController.Get()) {
        if (auto* animator = player->AnimatorControl()) animator->Death();
        player->SetLocalPosToGround();
    }
    if (auto* dog = _dogController.Get()) dog->Attack();
    Ref<DogEscapeController> self(this);
    Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), FailReportDelay, [self] {
        if (auto* me = self.Get()) me->OnFail.Raise();
    });
}

void DogEscapeController::OnStumble(engine::Transform* afterHitPos) {
    ++_currentMistake;
    // A failed stop ignores the type passed, so a hit ends whichever tutorial is showing.
    TutorialStop(TutorialType::FirstJump, true);
    // The limit is the number of hits survived: with a limit of 1, the first hit stumbles and the
    // second fails.
    if (_currentMistake > _mistakeLimit) {
        Fail();
        return;
    }
    Managers::VibrationManager::Vibrate(HapticPattern::Failure);
    if (_currentMistake >= 1)
        if (auto* dog = _dogController.Get()) dog->StepForward(_currentMistake);
    if (auto* player = _playerController.Get()) player->OnStumble(afterHitPos);
}

void DogEscapeController::OnFirstJump() {
    Managers::VibrationManager::Vibrate(HapticPattern::MediumImpact);
    TutorialStop(TutorialType::FirstJump, false);
}

void DogEscapeController::OnSecondJump() {
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    // Ends only a tutorial that waits for the double jump; one for the first jump stays up.
    TutorialStop(TutorialType::DoubleJump, false);
}

void DogEscapeController::OnObstaclePass() {
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
    // A second pulse after PassHapticGap makes a pass feel different from a single soft tap.
    Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), PassHapticGap,
                       [] { Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact); });
}

void DogEscapeController::OnCollectibleTaken() {
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
}

void DogEscapeController::TutorialStart(TutorialType type) {
    // A start while another tutorial is showing replaces the type that a successful stop must
    // match.
    _tutorialType = type;
    if (auto* tutorial = _tutorialPointController.Get()) {
        tutorial->SetTimeScale_Tutorial();
        tutorial->TutorialHand_Show();
    }
    _tutorialStarted = true;
}

void DogEscapeController::TutorialStop(TutorialType type, bool failed) {
    if (!_tutorialStarted) return;
    if (!failed) {
        // The wrong kind of jump leaves the hand showing and the tutorial time scale in force.
        if (type != _tutorialType) return;
        Managers::VibrationManager::Vibrate(HapticPattern::Success);
    }
    if (auto* tutorial = _tutorialPointController.Get()) {
        tutorial->SetTimeScale_Default();
        tutorial->TutorialHand_Hide();
    }
    // From here until the next start, stops return at the top, so ordinary jumps give no Success
    // haptic and don't touch the time scale.
    _tutorialStarted = false;
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
