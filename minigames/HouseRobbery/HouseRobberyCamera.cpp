/*
 * Initialize subscribes to the clip's event and starts the walk; OnEntered passes that event on as
 * CameraSet. Listeners must attach to CameraSet before calling Initialize.
 */
#include "minigames/HouseRobbery/HouseRobberyCamera.h"

#include "engine/core/GameObject.h"

namespace HouseRobbery {

void HouseRobberyCamera::Initialize() {
    _animator = GetGameObject()->GetComponent<engine::Animator>();
    _detector = GetGameObject()->GetComponent<Utilities::AnimEventTriggerDetector>();
    if (auto* detector = _detector.Get())
        detector->AnimEventOccuredNonParam.Attach(this, &HouseRobberyCamera::OnEntered);
    if (auto* animator = _animator.Get()) animator->SetTrigger("Enter");
}

void HouseRobberyCamera::OnEntered() {
    // Detached before raising, so a later clip event cannot announce CameraSet again.
    if (auto* detector = _detector.Get())
        detector->AnimEventOccuredNonParam.Detach(this, &HouseRobberyCamera::OnEntered);
    CameraSet.Raise();
}

} // namespace HouseRobbery
