/*
 * Takes a LitterBox play from activation to its delayed win. Activation publishes this object as
 * the shared instance, through which the bin reads the lump total, and listens for the bin's
 * event. That event leads to FinishGame, which cuts the input, shows the effect, pays the score
 * and schedules the end.
 */
#include "minigames/LitterBox/LitterBoxMinigameManager.h"

#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/LitterBox/LitterSandBox.h"
#include "minigames/LitterBox/PoopScoopController.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

void LitterBoxMinigameManager::OnJustBeforeMiniGameActivated(int) {
    _instance = this;
    if (auto* bin = _sandBox.Get()) bin->CleaningFinished.Attach(this, &LitterBoxMinigameManager::FinishGame);
}

void LitterBoxMinigameManager::OnJustBeforeMiniGameDeActivated() {
    Managers::VibrationManager::StopAllHaptics();
}

void LitterBoxMinigameManager::Score() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
}

void LitterBoxMinigameManager::FinishGame() {
    // The count reaches the total once; a second raise would pay again.
    if (_gameFinished) return;
    // Set before the steps below, so a call made from within one of them returns at once.
    _gameFinished = true;
    if (auto* controller = _controller.Get()) controller->Dispose();
    if (auto* clean = _cleanParticle.Get()) clean->SetActive(true);
    GainScore(WinScore, FeedbackType::SmallFeedback);
    // The callback looks the manager up through this Ref when the delay ends and does nothing if
    // it gets null.
    engine::Ref<LitterBoxMinigameManager> self(this);
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), FinishDelaySeconds,
                               BindToCurrentPlay([self] {
                                   if (auto* me = self.Get()) me->FinishMiniGame(true);
                               }));
}

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
