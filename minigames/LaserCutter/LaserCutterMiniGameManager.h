#pragma once
// LaserCutter on the minigame base: the controller plays the level, its
// finish ends the play as won and its score goes to the base.
#include "engine/core/Ref.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/LaserCutter/LaserCutterController.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

class LaserCutterMiniGameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    engine::Ref<LaserCutterController> _controller;
    int _levelIndex = 0;

    engine::Camera* MiniGameCamera() const override;
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override;
    bool HideRestartButton() const override { return false; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override { _levelIndex = minigameLevelIndex; }
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

private:
    void OnControllerFinished();
    void OnControllerScored(int score);
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
