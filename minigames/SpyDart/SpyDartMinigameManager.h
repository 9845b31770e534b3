#pragma once
// SpyDart on the minigame base: one corridor. The intro's event starts the
// steering (InitializeController); an obstacle opens the fail popup (alone
// under the test harness, where no popup can offer the second chance, the
// play ends lost); the stab into the goal turns the button green, plays the
// finish animations, pays 180 and finishes won 2.5 s later. Score is an
// empty animation-event target. Deactivation stops the haptics, unhooks the
// steering and ends a slow motion the stab left in force.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/MiniGames/MiniGameManager.h"

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

class BoomerangController;
class BoomerangCameraController;

class SpyDartMinigameManager : public GameMechBehaviours::MiniGames::MiniGameManager {
public:
    static constexpr int WinScore = 180;
    static constexpr float FinishDelaySeconds = 2.5f;
    static inline const engine::Color PressedButtonColor{0.2f, 0.85f, 0.3f, 1.0f};

    static SpyDartMinigameManager* Instance() { return _instance.Get(); }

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
    void HandleRewardedObject() override;
    void OpenRewardedPopup() override;

    // For the intro's animation events.
    void InitializeController();
    void Score() {}

    void FinishAnimation();
    void FinishGame();

    // ---- Scene data ----
    bool _hideRestartButton = false;
    bool _hasOwnKeyCollectionImplementation = false;
    bool _hasOwnRestartSystem = false;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<BoomerangController> _controller;
    engine::Ref<BoomerangCameraController> _cameraController;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _thiefAnimator;
    engine::Ref<engine::MeshRenderer> _button;

private:
    static inline engine::Ref<SpyDartMinigameManager> _instance;
};

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
