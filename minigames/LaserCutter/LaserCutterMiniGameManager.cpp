/*
 * Connects the minigame base to the level controller. Camera and canvas queries are passed on to
 * the controller, and its two events come back as a win and a score gain. The level index stored
 * before activation is used just after it. Without a controller the queries return null and both
 * hooks do nothing.
 */
#include "minigames/LaserCutter/LaserCutterMiniGameManager.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

engine::Camera* LaserCutterMiniGameManager::MiniGameCamera() const {
    auto* controller = _controller.Get();
    return controller ? controller->_miniGameCamera.Get() : nullptr;
}

engine::ui::Canvas* LaserCutterMiniGameManager::MiniGameCanvas() const {
    auto* controller = _controller.Get();
    return controller ? controller->_miniGameCanvas.Get() : nullptr;
}

void LaserCutterMiniGameManager::OnJustAfterMiniGameActivated() {
    auto* controller = _controller.Get();
    if (!controller) return;
    // Both handlers go on before Init, so an event raised while the level is being set up is still
    // heard.
    controller->OnFinished.Attach(this, &LaserCutterMiniGameManager::OnControllerFinished);
    controller->OnScored.Attach(this, &LaserCutterMiniGameManager::OnControllerScored);
    controller->Init(_levelIndex);
}

void LaserCutterMiniGameManager::OnJustBeforeMiniGameDeActivated() {
    auto* controller = _controller.Get();
    if (!controller) return;
    // Mirrors the attach on activation, so events raised later no longer reach this manager.
    controller->OnFinished.Detach(this, &LaserCutterMiniGameManager::OnControllerFinished);
    controller->OnScored.Detach(this, &LaserCutterMiniGameManager::OnControllerScored);
}

void LaserCutterMiniGameManager::OnControllerFinished() {
    FinishMiniGame(true);
}

void LaserCutterMiniGameManager::OnControllerScored(int score) {
    GainScore(score, FeedbackType::SmallFeedback);
}

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
