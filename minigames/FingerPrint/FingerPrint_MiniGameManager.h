#pragma once
// FingerPrint on the minigame base: activation deals the level; the second
// right pick scores 180 and finishes the play 2 s later. There is no way to
// fail, so there is no second chance.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

class FingerPrint_Gameplay;

class FingerPrint_MiniGameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 180;
    static constexpr float FinishDelaySeconds = 2.0f;

    // Set on activation; null before, and once that minigame is gone.
    static FingerPrint_MiniGameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    void FinishGame();

    // ---- Template data ----
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<FingerPrint_Gameplay> _gameplay;

private:
    static inline engine::Ref<FingerPrint_MiniGameManager> _instance;
};
