#pragma once
// ThiefRunner on the minigame base: activation builds the street of the
// level index and chooses the skin. The finish line scores 360 and ends the
// play 2.5 s later; an arrest opens the second chance 2 s after it (alone
// under the test harness, with no popup to offer it, the play ends lost).
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"

class ThiefRunner_Manager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 360;
    static constexpr float FinishDelaySeconds = 2.5f;
    static constexpr float FailPopupDelaySeconds = 2.0f;

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return HasOwnKeyCollection; }
    bool HasOwnRestartSystem() const override { return HasOwnRestart; }
    void OnJustBeforeMiniGameActivated(int levelIndex) override { InitializeGame(levelIndex); }
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}
    void HandleRewardedObject() override;

    void InitializeGame(int index);
    ThiefRunner_Gameplay* Gameplay() const { return _gamePlay.Get(); }

    // ---- Template data ----
    bool HasOwnKeyCollection = false;
    bool HasOwnRestart = false;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<ThiefRunner_Gameplay> _gamePlay;

private:
    void FinishGame();
    void FailGame();
};
