/*
 * Carries the level index from before activation to the gameplay after it, and turns a completed
 * key into an immediate score and a delayed win.
 */
#include "minigames/KeyDots/KeyDots_MinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "minigames/KeyDots/KeyDots_Gameplay.h"

void KeyDots_MinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    _instance = this;
    _levelIndex = minigameLevelIndex;
}

void KeyDots_MinigameManager::OnJustAfterMiniGameActivated() {
    if (auto* gameplay = _gameplay.Get()) gameplay->Init(_levelIndex);
}

void KeyDots_MinigameManager::FinishGame() {
    GainScore(CompleteScore, FeedbackType::SmallFeedback);
    // A Ref instead of a bare this: a manager destroyed during the delay reads as null and is
    // skipped.
    engine::Ref<KeyDots_MinigameManager> self(this);
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), FinishAfterSeconds, [self] {
        if (auto* me = self.Get()) me->FinishMiniGame(true);
    });
}
