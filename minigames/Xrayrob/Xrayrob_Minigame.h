#pragma once
// Xrayrob on the minigame base: activation sets the static instance and the
// gameplay up (one room a template: the level index is not used). There is
// no way to fail, so there is no second chance.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

class Xrayrob_Gameplay;

class Xrayrob_Minigame : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    // Set on activation; null before, and once that minigame is gone.
    static Xrayrob_Minigame* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override {
        InitializeGame(minigameLevelIndex);
    }
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    void InitializeGame(int levelIndex);

    // ---- Template data ----
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<Xrayrob_Gameplay> _gamePlay;

private:
    static inline engine::Ref<Xrayrob_Minigame> _instance;
};
