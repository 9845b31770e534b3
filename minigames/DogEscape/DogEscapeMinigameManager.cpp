/*
 * Connects the minigame base to the run controller. Activation subscribes to the controller's
 * three events before it calls Init, so nothing raised while the run is being set up is missed,
 * and deactivation removes the same three handlers. In between, a score event becomes points, a
 * finish event ends the play as won, and a fail event leads to the second chance or to a lost
 * play.
 */
#include "minigames/DogEscape/DogEscapeMinigameManager.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "minigames/DogEscape/DogEscapeController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

engine::Camera* DogEscapeMinigameManager::MiniGameCamera() const {
    auto* c = _controller.Get();
    return c ? c->MiniGameCamera() : nullptr;
}

engine::ui::Canvas* DogEscapeMinigameManager::MiniGameCanvas() const {
    auto* c = _controller.Get();
    return c ? c->MiniGameCanvas() : nullptr;
}

void DogEscapeMinigameManager::OnJustAfterMiniGameActivated() {
    auto* controller = _controller.Get();
    // Read before the controller check: deactivation writes this value back whether or not there
    // is a controller, so it must be fresh even when the run could not start.
    _defaultTimeScale = engine::Time::TimeScale();
    if (!controller) {
        engine::Log::Error("DogEscapeMinigameManager: no run controller; nothing to run");
        return;
    }
    controller->OnFinish.Attach(this, &DogEscapeMinigameManager::FinishTheGame);
    controller->OnFail.Attach(this, &DogEscapeMinigameManager::FailTheGame);
    controller->OnScore.Attach(this, &DogEscapeMinigameManager::ScoreTheGame);
    controller->Init(_levelIndex);
}

void DogEscapeMinigameManager::OnJustBeforeMiniGameDeActivated() {
    if (auto* controller = _controller.Get()) {
        controller->OnFinish.Detach(this, &DogEscapeMinigameManager::FinishTheGame);
        controller->OnFail.Detach(this, &DogEscapeMinigameManager::FailTheGame);
        controller->OnScore.Detach(this, &DogEscapeMinigameManager::ScoreTheGame);
    }
    engine::Time::SetTimeScale(_defaultTimeScale);
}

void DogEscapeMinigameManager::FinishTheGame() {
    FinishMiniGame(true, std::nullopt);
}

void DogEscapeMinigameManager::FailTheGame() {
    if (!GameManager::UIManager()) {
        // Alone under the minigame harness: no popup can offer the second chance.
        FinishMiniGame(false);
        // Without this return the popup would be opened on a play that has just been ended.
        return;
    }
    OpenRewardedPopup();
}

void DogEscapeMinigameManager::ScoreTheGame() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
