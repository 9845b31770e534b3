/*
 * Declares the minigame's face towards the shared base class: its camera, canvas and option flags
 * are handed over through overrides, and activation leads into InitMiniGame. The gameplay reports
 * back through the static Instance().
 */
#pragma once
// CollectUnnoticed on the minigame base. Bagging every item pays 120, plays
// "Win" and finishes 1.5 s later; an arrest plays "Fail" and opens the fail
// popup 2 s later. The first of the two holds.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

class CollectUnnoticed_Gameplay;

class CollectUnnoticed_Minigame : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 120;
    static constexpr float FinishDelay = 1.5f;
    static constexpr float FailPopupDelay = 2.0f;

    // Null until an InitMiniGame has run, so callers must check it.
    static CollectUnnoticed_Minigame* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    // Extra fingers are let through; the items ignore them with empty handlers.
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    // Setup runs before activation, so the level is chosen and initialised by the time the game is
    // shown.
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override { InitMiniGame(minigameLevelIndex); }
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}

    void InitMiniGame(int levelIndex);
    void WinGame();
    void FailGame();

    CollectUnnoticed_Gameplay* GamePlay() const;
    bool HasOutcome() const { return _outcome != 0; }
    // False both before the outcome and after an arrest; pair it with HasOutcome to tell them
    // apart.
    bool Won() const { return _outcome > 0; }

    // ---- Template data ----
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<CollectUnnoticed_Gameplay> _gamePlay;
    engine::Ref<engine::Animator> _animator;

private:
    // Shared by the whole class: the minigame initialised last replaces the one before.
    static inline engine::Ref<CollectUnnoticed_Minigame> _instance;
    // 0 undecided, 1 won, -1 arrested.
    int _outcome = 0;
};
