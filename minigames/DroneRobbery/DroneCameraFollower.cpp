/*
 * Moves the camera each fixed step towards the target's position plus FollowOffset, using the
 * blending function held in _followTypeMethod.
 */
#include "minigames/DroneRobbery/DroneCameraFollower.h"

#include "engine/time/Time.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

void DroneCameraFollower::FixedUpdate() {
    auto* target = TargetToFollow.Get();
    auto* camera = _cameraTransform.Get();
    // Without a target, a camera or a function the camera stays where it is.
    if (!target || !camera || !_followTypeMethod) return;
    camera->SetPosition(_followTypeMethod(camera->Position(), target->Position() + FollowOffset, FollowSpeed,
                                          engine::Time::DeltaTime()));
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
