/*
 * Starts the lock's intro after activation and ends the play once FinishGame is called, with the
 * variant choosing the order of steps, the score, the delay and the thief's trigger. The level
 * index is stored before activation because the intro, which may need it to pick a trigger, starts
 * just afterwards.
 */
#include "minigames/LockPick/LockPickMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

void LockPickMinigameManager::OnJustBeforeMiniGameActivated(int levelIndex) {
    _instance = this;
    _levelIndex = levelIndex;
}

void LockPickMinigameManager::OnJustAfterMiniGameActivated() {
    SetIntroAnimation(_levelIndex);
}

void LockPickMinigameManager::OnJustBeforeMiniGameDeActivated() {
    Managers::VibrationManager::StopAllHaptics();
}

void LockPickMinigameManager::SetIntroAnimation(int levelIndex) {
    auto* animator = _animator.Get();
    if (!animator) {
        engine::Log::Error("{0}: the template has no lock animator; the lock cannot start", _variant.Name);
        return;
    }
    // A variant without an intro trigger only needs its animator enabled, and the level index
    // plays no part. Otherwise the level selects the trigger to fire.
    if (!_variant.IntroByTrigger) {
        animator->SetEnabled(true);
        return;
    }
    std::string trigger = IntroTrigger(levelIndex);
    // The lock stays still without its intro, and the level never starts: say so.
    if (!animator->HasParameter(trigger, engine::AnimatorControllerParameterType::Trigger))
        engine::Log::Error("{0}: the lock animator has no trigger {1}; level {2} cannot start", _variant.Name,
                           trigger, levelIndex);
    animator->SetTrigger(trigger);
}

// Meant to be called once per play: each call pays the score and schedules a finish.
void LockPickMinigameManager::FinishGame() {
    auto* animator = _animator.Get();
    // With the walk, the lock and the thief are triggered before the score is paid; without it,
    // the score comes first. Code that reacts to the score therefore runs at a different point in
    // each variant.
    if (_variant.WalksThiefAtFinish) {
        if (animator) animator->SetTrigger("Finish");
        WalkThief();
        GainScore(_variant.FinishScore, FeedbackType::SmallFeedback);
    } else {
        GainScore(_variant.FinishScore, FeedbackType::SmallFeedback);
        if (animator) animator->SetTrigger("Finish");
    }
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), _variant.FinishDelaySeconds,
                               BindToCurrentPlay([this] { FinishMiniGame(true); }));
}

void LockPickMinigameManager::WalkThief() {
    if (auto* thief = _thiefAnimator.Get()) thief->SetTrigger(_variant.ThiefTrigger);
}

void LockPickMinigameManager::Score() {
    // Does nothing unless the variant allows it; the amount is the same FinishScore that
    // FinishGame pays, and comes on top of it.
    if (_variant.ScoreEntryScores) GainScore(_variant.FinishScore, FeedbackType::SmallFeedback);
}

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
