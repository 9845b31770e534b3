#pragma once
// Getaway on the minigame base: at activation it hears the chase's finish,
// failure and score and starts the chase on the level index; the finish
// line wins 240 and ends the play 2 s later, the third crash opens the
// second chance 1.5 s after it. Alone under the test harness there is no
// popup to offer it, so a lost chase ends the play as lost.
#include "engine/core/Ref.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/Getaway/GetawayController.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class GetawayMiniGameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 240;

    engine::Camera* MiniGameCamera() const override;
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override;
    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int levelIndex) override;
    void OnJustAfterMiniGameActivated() override;
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    GetawayController* Controller() const { return _controller.Get(); }

    // ---- Template data ----
    engine::Ref<GetawayController> _controller;

private:
    void FinishTheGame();
    void FailTheGame();
    void ScoreTheGame();

    int _levelIndex = 0;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
