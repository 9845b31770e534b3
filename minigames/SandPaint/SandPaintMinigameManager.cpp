/*
 * Runs a SandPaint play from activation to its win. Before activation the level's data is selected
 * and injected; afterwards the initializer works on the scene that now holds it, and the screen
 * fixer runs last. Finish shuts down the canvas and the spoon before it hands the win to the base.
 */
#include "minigames/SandPaint/SandPaintMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/ScreenFitting/ScreenRatioFixer.h"
#include "minigames/SandPaint/LevelDataInjector.h"
#include "minigames/SandPaint/ObjectInitializer.h"
#include "minigames/SandPaint/SpoonController.h"

namespace MiniGame::SandPaint::Scripts {

void SandPaintMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    // Set ahead of the injector check, so Instance() works during injection and also when there is
    // no injector.
    _instance = this;
    auto* injector = LevelDataInjector.Get();
    if (!injector) return;
    // The level must be chosen before OnInjection is called.
    injector->SetCurrentLevelData(minigameLevelIndex);
    injector->OnInjection();
}

void SandPaintMinigameManager::OnJustAfterMiniGameActivated() {
    if (auto* init = ObjectInitializer.Get()) init->OnAfterInstall();
    if (auto* fixer = _screenRatioFixer.Get()) fixer->Run();
}

void SandPaintMinigameManager::OnJustBeforeMiniGameDeActivated() {
    // Only what SandPaint started: the HUD's count-up and the transitions go on.
    engine::Tween::CancelUnder(engine::Ref<engine::GameObject>(GetGameObject()));
}

void SandPaintMinigameManager::Finish() {
    if (auto* canvas = _canvas.Get()) canvas->GetGameObject()->SetActive(false);
    // Detaches the spoon from the input and stops its haptics, so a finger still down cannot drive
    // it after the win.
    if (auto* spoon = _controller.Get()) spoon->Dispose();
    FinishMiniGame(true);
}

} // namespace MiniGame::SandPaint::Scripts
