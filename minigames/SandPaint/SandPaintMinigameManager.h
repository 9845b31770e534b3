#pragma once
// SandPaint on the minigame base: at activation the level's data is put on
// the scene's objects; the next-level button's click finishes the play as
// won (there is no way to lose). Leaving cancels only the tweens under its
// own template, so the HUD and transitions run on.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

class ScreenRatioFixer;

namespace MiniGame::SandPaint::Scripts {

class LevelDataInjector;
class ObjectInitializer;
class SpoonController;

class SandPaintMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static SandPaintMinigameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return _isMultitouchOn; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollection; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    void Finish();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<SpoonController> _controller;
    engine::Ref<::ScreenRatioFixer> _screenRatioFixer;
    engine::Ref<Scripts::LevelDataInjector> LevelDataInjector;
    engine::Ref<Scripts::ObjectInitializer> ObjectInitializer;

private:
    static inline engine::Ref<SandPaintMinigameManager> _instance;
    bool _isMultitouchOn = false;
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollection = false;
    bool _hasOwnRestartSystem = false;
};

} // namespace MiniGame::SandPaint::Scripts
