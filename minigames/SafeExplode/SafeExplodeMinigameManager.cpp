/*
 * Connects the minigame base to the controller that plays the level. Listeners go on before
 * activation and the level is built after it, so the controller's events already have a receiver
 * when play starts. OnScore then becomes a score gain and OnFinish a won game, and both listeners
 * come off after deactivation.
 */
#include "minigames/SafeExplode/SafeExplodeMinigameManager.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

engine::Camera* SafeExplodeMinigameManager::MiniGameCamera() const {
    auto* controller = _controller.Get();
    // The camera belongs to the controller's camera component, so a gap anywhere along that chain
    // gives null.
    auto* camera = controller ? controller->_cameraController.Get() : nullptr;
    return camera ? camera->_gameCamera.Get() : nullptr;
}

engine::ui::Canvas* SafeExplodeMinigameManager::MiniGameCanvas() const {
    auto* controller = _controller.Get();
    return controller ? controller->_miniGameCanvas.Get() : nullptr;
}

void SafeExplodeMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    // Kept because the hook after activation, where Init needs the index, isn't passed one.
    _levelIndex = minigameLevelIndex;
    auto* controller = _controller.Get();
    if (!controller) return;
    controller->OnFinish.Attach(this, &SafeExplodeMinigameManager::OnControllerFinish);
    controller->OnScore.Attach(this, &SafeExplodeMinigameManager::OnControllerScore);
}

void SafeExplodeMinigameManager::OnJustAfterMiniGameActivated() {
    if (auto* controller = _controller.Get()) controller->Init(_levelIndex);
}

void SafeExplodeMinigameManager::OnJustAfterMiniGameDeActivated() {
    auto* controller = _controller.Get();
    if (!controller) return;
    controller->OnFinish.Detach(this, &SafeExplodeMinigameManager::OnControllerFinish);
    controller->OnScore.Detach(this, &SafeExplodeMinigameManager::OnControllerScore);
}

void SafeExplodeMinigameManager::OnControllerFinish() {
    FinishMiniGame(true);
}

void SafeExplodeMinigameManager::OnControllerScore() {
    GainScore(SafeExplodeController::WinScore, FeedbackType::SmallFeedback);
}

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
