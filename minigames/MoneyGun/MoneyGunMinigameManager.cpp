/*
 * Ends a MoneyGun play in two delayed steps, first arranged together by FinishGame: one for the
 * animator, haptic and score, one for the win. Deactivation silences the haptics and disposes the
 * controller.
 */
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/MoneyGun/MoneyGunController.h"

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

void MoneyGunMinigameManager::OnJustBeforeMiniGameActivated(int) {
    _instance = this;
}

void MoneyGunMinigameManager::OnJustBeforeMiniGameDeActivated() {
    // Runs whether or not there is a controller, so no haptic outlasts the play.
    Managers::VibrationManager::StopAllHaptics();
    if (auto* controller = _controller.Get()) controller->Dispose();
}

void MoneyGunMinigameManager::FinishGame() {
    // The callbacks hold this Ref instead of a bare pointer and look it up when they run, doing
    // nothing if the manager is gone by then.
    engine::Ref<MoneyGunMinigameManager> self(this);
    engine::Ref<engine::Object> host(GetGameObject());
    engine::Tween::DelayedCall(host, ScoreDelaySeconds, BindToCurrentPlay([self] {
                                   auto* me = self.Get();
                                   if (!me) return;
                                   if (auto* animator = me->_animator.Get()) animator->SetEnabled(true);
                                   Managers::VibrationManager::Vibrate(HapticPattern::Failure);
                                   me->GainScore(WinScore, FeedbackType::SmallFeedback);
                               }));
    // Both delays count from the FinishGame call, so this one is not added to ScoreDelaySeconds.
    engine::Tween::DelayedCall(host, FinishDelaySeconds, BindToCurrentPlay([self] {
                                   if (auto* me = self.Get()) me->FinishMiniGame(true);
                               }));
}

void MoneyGunMinigameManager::Score() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
}

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
