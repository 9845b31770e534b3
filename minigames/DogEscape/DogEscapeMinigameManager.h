#pragma once
// DogEscape on the minigame base. Activation hands the level index to the
// run controller, saves the time scale and starts the run; the finish
// gains 300 at once and finishes the play 2.15 s later; the caught thief
// opens the base's second chance 2 s after the attack (alone under the
// test harness, with no popup to offer it, the play ends as lost).
// Deactivation puts back the time scale saved at activation, so a tutorial
// point's slow motion never outlives the run.
#include "engine/core/Ref.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/DogEscape/DogEscapeController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class DogEscapeMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 300;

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
    void HandleRewardedObject() override { MiniGameManager::HandleRewardedObject(); }

    DogEscapeController* Controller() const { return _controller.Get(); }
    float DefaultTimeScale() const { return _defaultTimeScale; }

    // ---- Template data ----
    engine::Ref<DogEscapeController> _controller;

private:
    void FinishTheGame();
    void FailTheGame();
    void ScoreTheGame();

    int _levelIndex = 0;
    float _defaultTimeScale = 1.0f;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
