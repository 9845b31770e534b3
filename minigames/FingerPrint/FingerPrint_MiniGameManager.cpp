/*
 * Starts the play on activation and, once it is won, adds the score and schedules the finish.
 */
#include "minigames/FingerPrint/FingerPrint_MiniGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"

void FingerPrint_MiniGameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    // Set before Init, which reads the canvas through Instance().
    _instance = this;
    if (auto* gameplay = _gameplay.Get()) gameplay->Init(minigameLevelIndex);
}

void FingerPrint_MiniGameManager::FinishGame() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
    // Holds a Ref, so nothing happens if the manager is gone when the delay ends.
    auto finish = BindToCurrentPlay([self = engine::Ref<FingerPrint_MiniGameManager>(this)] {
        if (auto* me = self.Get()) me->FinishMiniGame(true);
    });
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), FinishDelaySeconds, finish);
}
