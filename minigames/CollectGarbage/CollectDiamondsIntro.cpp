/*
 * Runs the intro as a relay between two animators: a call sets a trigger, and an event in the clip
 * that plays calls the next step. The thief's clip starts the camera, and the camera's clip swaps
 * the objects and at last enables the broom. No step waits for another or keeps state here, so an
 * unset reference on the way ends the chain silently.
 */
#include "minigames/CollectGarbage/CollectDiamondsCameraAnimatorController.h"
#include "minigames/CollectGarbage/CollectDiamondsThiefBehaviour.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"

namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts {

void CollectDiamondsThiefBehaviour::StartAnim() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(StartTrigger);
}

void CollectDiamondsThiefBehaviour::Tapped() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(TapTrigger);
}

void CollectDiamondsThiefBehaviour::CameraStart() {
    if (auto* camera = _cameraAnimatorController.Get()) camera->StartAnim();
}

void CollectDiamondsCameraAnimatorController::StartAnim() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(StartTrigger);
}

void CollectDiamondsCameraAnimatorController::HandleActivations() {
    if (auto* thief = _thief.Get()) thief->SetActive(false);
    // Null entries are skipped one by one, so an unset object does not keep the others from being
    // switched on.
    for (auto* on : {_alarms.Get(), _gameplayObject.Get(), _thiefArm.Get()})
        if (on) on->SetActive(true);
}

void CollectDiamondsCameraAnimatorController::ActivateDragInput() {
    // The broom's drag listener may be attached long before this, but it ignores input until the
    // flag is set.
    if (auto* mover = _mover.Get()) mover->Enable = true;
}

} // namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts
