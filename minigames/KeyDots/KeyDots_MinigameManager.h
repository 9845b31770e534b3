#pragma once
// KeyDots on the minigame base: the gameplay starts the level after
// activation; a completed key scores 30 and wins 1.25 s later. The delayed
// win is hosted on the minigame's object, so it ends with it.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

class KeyDots_Gameplay;

class KeyDots_MinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int CompleteScore = 30;
    static constexpr float FinishAfterSeconds = 1.25f;

    // Set on activation; null before, and once that minigame is gone.
    static KeyDots_MinigameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return false; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    void FinishGame();
    int LevelIndex() const { return _levelIndex; }

    // ---- Template data ----
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<KeyDots_Gameplay> _gameplay;
    bool _hasOwnKeyCollectionImplementation = false;

private:
    static inline engine::Ref<KeyDots_MinigameManager> _instance;
    int _levelIndex = 0;
};
