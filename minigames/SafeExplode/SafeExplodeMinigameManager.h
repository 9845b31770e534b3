#pragma once
// SafeExplode on the minigame base: the controller plays the level, its
// finish ends the play as won and its score gives 100.
#include "engine/core/Ref.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/SafeExplode/SafeExplodeController.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

class SafeExplodeMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    int _levelIndex = 0;
    engine::Ref<SafeExplodeController> _controller;

    engine::Camera* MiniGameCamera() const override;
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override;
    bool HideRestartButton() const override { return false; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override;

private:
    void OnControllerFinish();
    void OnControllerScore();
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
