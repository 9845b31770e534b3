/*
 * Links the controller's three events to the minigame base's scoring and finishing calls. The
 * handlers are attached before activation, the controller is started with the remembered level
 * index after it, and the handlers are detached before deactivation. Camera and canvas are looked
 * up through the controller on each call, so both are null when it is missing.
 */
#include "minigames/MatchAndFlick/MatchAndFlickMinigameManager.h"

#include "engine/log/Log.h"
#include "game/GameManager.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

engine::Camera* MatchAndFlickMinigameManager::MiniGameCamera() const {
    auto* c = _controller.Get();
    return c ? c->GameCamera() : nullptr;
}

engine::ui::Canvas* MatchAndFlickMinigameManager::MiniGameCanvas() const {
    auto* c = _controller.Get();
    return c ? c->GameCanvas() : nullptr;
}

void MatchAndFlickMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    _levelIndex = minigameLevelIndex;
    auto* controller = _controller.Get();
    // A missing controller is passed over quietly here; OnJustAfterMiniGameActivated logs it.
    if (!controller) return;
    controller->OnScore.Attach(this, &MatchAndFlickMinigameManager::ScoreFromController);
    controller->OnFail.Attach(this, &MatchAndFlickMinigameManager::FailFromController);
    controller->OnFinish.Attach(this, &MatchAndFlickMinigameManager::FinishFromController);
}

void MatchAndFlickMinigameManager::OnJustAfterMiniGameActivated() {
    auto* controller = _controller.Get();
    if (!controller) {
        engine::Log::Error("MatchAndFlickMinigameManager: no controller; nothing to play");
        return;
    }
    // Runs once the handlers are attached, so an event raised during Init already reaches this
    // manager.
    controller->Init(_levelIndex);
}

void MatchAndFlickMinigameManager::OnJustBeforeMiniGameDeActivated() {
    auto* controller = _controller.Get();
    if (!controller) return;
    // Mirrors the three Attach calls with the same object and method pairs; a handler left behind
    // would still hear the controller after the play.
    controller->OnScore.Detach(this, &MatchAndFlickMinigameManager::ScoreFromController);
    controller->OnFail.Detach(this, &MatchAndFlickMinigameManager::FailFromController);
    controller->OnFinish.Detach(this, &MatchAndFlickMinigameManager::FinishFromController);
}

void MatchAndFlickMinigameManager::ScoreFromController() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
}

void MatchAndFlickMinigameManager::FinishFromController() {
    FinishMiniGame(true);
}

void MatchAndFlickMinigameManager::FailFromController() {
    if (!GameManager::UIManager()) {
        // Alone under the minigame harness: no popup can offer the second chance.
        FinishMiniGame(false);
        return;
    }
    OpenRewardedPopup();
}

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
