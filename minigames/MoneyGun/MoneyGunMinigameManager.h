#pragma once
// MoneyGun on the minigame base: one showroom, no level list and no way to
// lose. When the last object is bought, FinishGame waits 0.5 s, starts the
// final animation, plays the failure-pattern haptic and pays 180; 3 s after
// the call the play finishes won. Score (180 again) is for an animation
// event, and no authored clip calls it. Deactivation stops the haptics and
// unhooks the gun.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

class MoneyGunController;

class MoneyGunMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 180;
    static constexpr float ScoreDelaySeconds = 0.5f;
    static constexpr float FinishDelaySeconds = 3.0f;

    static MoneyGunMinigameManager* Instance() { return _instance.Get(); }

    engine::Camera* MiniGameCamera() const override { return Camera.Get(); }
    bool IsMultitouchOn() const override { return false; }
    engine::ui::Canvas* MiniGameCanvas() const override { return Canvas.Get(); }
    bool HideRestartButton() const override { return _hideRestartButton; }
    bool HasOwnKeyCollectionImplementation() const override { return _hasOwnKeyCollectionImplementation; }
    bool HasOwnRestartSystem() const override { return _hasOwnRestartSystem; }
    void OnJustBeforeMiniGameActivated(int minigameLevelIndex) override;
    void OnJustAfterMiniGameActivated() override {}
    void OnJustBeforeMiniGameDeActivated() override;
    void OnJustAfterMiniGameDeActivated() override {}

    // Everything is bought.
    void FinishGame();
    // For an animation event.
    void Score();

    // ---- Scene data ----
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<MoneyGunController> _controller;
    engine::Ref<engine::Animator> _animator;

private:
    static inline engine::Ref<MoneyGunMinigameManager> _instance;
};

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
