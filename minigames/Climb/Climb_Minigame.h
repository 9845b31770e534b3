#pragma once
// Climb on the minigame base. Activation builds the level of the index; the
// scene decides the end through the two public outcomes its data binds:
// WinGame buzzes success and finishes 1.5 s later (no score), FailGame opens
// the second chance 2 s later with a failure buzz (alone under the test
// harness, with no popup to offer it, the play ends lost). The first of the
// two stands; later calls of either are logged and do nothing.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/Climb/Climb_Gameplay.h"

class Climb_Minigame : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    enum class Outcome { None, Won, Failed };

    static constexpr float WinFinishDelaySeconds = 1.5f;
    static constexpr float FailPopupDelaySeconds = 2.0f;

    ~Climb_Minigame() override;

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return HideRestart; }
    bool HasOwnKeyCollectionImplementation() const override { return HasOwnKeyCollection; }
    bool HasOwnRestartSystem() const override { return HasOwnRestart; }
    void OnJustBeforeMiniGameActivated(int levelIndex) override { InitMiniGame(levelIndex); }
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    void InitMiniGame(int levelIndex);
    // Scene data calls these (zone bindings, animation events).
    void WinGame();
    void FailGame();

    // The minigame being played, for scene data built with its level.
    static Climb_Minigame* Instance();
    Climb_Gameplay* GamePlay() const { return _gamePlay.Get(); }
    Outcome DecidedOutcome() const { return _outcome; }

    // ---- Template data ----
    engine::Ref<engine::ui::Canvas> _canvas;
    bool HideRestart = true;
    bool HasOwnKeyCollection = false;
    bool HasOwnRestart = false;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<Climb_Gameplay> _gamePlay;

private:
    bool Decide(Outcome outcome);

    Outcome _outcome = Outcome::None;
};
