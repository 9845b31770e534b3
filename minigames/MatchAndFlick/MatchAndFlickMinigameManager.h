#pragma once
// MatchAndFlick on the minigame base: one layout. Activation hears the
// controller's score (100), fail (the second-chance popup; alone under the
// test harness, with no popup to offer it, the play ends as lost) and
// finish (won), then starts the controller.
#include "engine/core/Ref.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/MatchAndFlick/MatchAndFlickController.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

class MatchAndFlickMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 100;

    engine::Camera* MiniGameCamera() const override;
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override;
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    MatchAndFlickController* Controller() const { return _controller.Get(); }
    int LevelIndex() const { return _levelIndex; }

    // ---- Scene data ----
    engine::Ref<MatchAndFlickController> _controller;
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;

private:
    void ScoreFromController();
    void FailFromController();
    void FinishFromController();

    int _levelIndex = 0;
};

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
