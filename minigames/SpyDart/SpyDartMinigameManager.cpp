/*
 * Takes one play from activation to its result. Activation publishes the instance through which
 * the boomerang's controller reports its stab. InitializeController passes control from the
 * animator to the steering and the follow camera, and FinishAnimation takes the camera away again,
 * restarts the animators and lets FinishGame pay the score and schedule the end.
 */
#include "minigames/SpyDart/SpyDartMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/SpyDart/BoomerangBehaviour.h"
#include "minigames/SpyDart/BoomerangCameraController.h"
#include "minigames/SpyDart/BoomerangController.h"

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

void SpyDartMinigameManager::OnJustBeforeMiniGameActivated(int) {
    _instance = this;
}

void SpyDartMinigameManager::OnJustBeforeMiniGameDeActivated() {
    Managers::VibrationManager::StopAllHaptics();
    auto* controller = _controller.Get();
    if (!controller) return;
    // A contact may already have disposed the controller. Running it again assigns the same
    // stopped values, and a play left in mid-flight is stopped here too.
    controller->Dispose();
    // The stab's own return to full speed is dropped with the play.
    if (auto* behaviour = controller->_behaviour.Get()) behaviour->EndSlowMotion();
}

void SpyDartMinigameManager::HandleRewardedObject() {
    MiniGameManager::HandleRewardedObject();
    if (auto* controller = _controller.Get()) controller->HandleBoomerangSkin();
}

void SpyDartMinigameManager::OpenRewardedPopup() {
    if (!GameManager::UIManager()) {
        FinishMiniGame(false);
        return;
    }
    MiniGameManager::OpenRewardedPopup();
}

void SpyDartMinigameManager::InitializeController() {
    if (auto* camera = _cameraController.Get()) camera->SetEnabled(true);
    if (auto* controller = _controller.Get()) {
        // Enabled before Initialize because Update and Move both depend on the component being
        // enabled.
        controller->SetEnabled(true);
        controller->Initialize();
    }
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
}

void SpyDartMinigameManager::FinishAnimation() {
    if (auto* button = _button.Get())
        if (auto material = button->Material()) material->SetColor(PressedButtonColor);
    if (auto* camera = _cameraController.Get()) camera->SetEnabled(false);
    if (auto* animator = _animator.Get()) {
        // InitializeController switched this animator off, so it is enabled again before it gets
        // its trigger.
        animator->SetEnabled(true);
        animator->SetTrigger("Finish");
    }
    if (auto* thief = _thiefAnimator.Get()) {
        thief->SetEnabled(true);
        thief->SetTrigger("Finish");
    }
    FinishGame();
}

void SpyDartMinigameManager::FinishGame() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
    // The delayed call holds a Ref and tests it, not a bare this, because the manager may be gone
    // when the 2.5 s are over.
    engine::Ref<SpyDartMinigameManager> self(this);
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), FinishDelaySeconds,
                               BindToCurrentPlay([self] {
                                   if (auto* me = self.Get()) me->FinishMiniGame(true);
                               }));
}

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
