#pragma once
// StealData (and, through StealDataVesk_Minigame, StealDiamonds) on the
// minigame base. A win pays 210, plays "Win" and finishes 1.5 s later; a bust
// plays "Fail" and opens the fail popup 2 s later. The first of the two holds.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"
#include "minigames/StealData/StealDataVariant.h"

class StealData_Gameplay;

class StealData_Minigame : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    StealData_Minigame() : StealData_Minigame(StealDataVariant::DataBar()) {}

    static StealData_Minigame* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return _camera.Get(); }
    bool IsMultitouchOn() const override { return true; }
    engine::ui::Canvas* MiniGameCanvas() const override { return _canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override { InitMiniGame(minigameLevelIndex); }
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override {}
    void OnJustAfterMiniGameDeActivated() override {}
    void HandleRewardedObject() override;

    void InitMiniGame(int index);
    void WinGame();
    void FailGame();

    const StealDataVariant& Variant() const { return _variant; }
    StealData_Gameplay* Gameplay() const;
    // Won or busted (the first outcome holds).
    bool HasOutcome() const { return _outcome != 0; }
    bool Won() const { return _outcome > 0; }

    // ---- Template data ----
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<StealData_Gameplay> _gamePlay;
    engine::Ref<engine::Animator> _animator;

protected:
    explicit StealData_Minigame(const StealDataVariant& variant) : _variant(variant) {}

private:
    static inline engine::Ref<StealData_Minigame> _instance;
    const StealDataVariant& _variant;
    int _outcome = 0;
};
