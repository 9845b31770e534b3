#pragma once
// The drone's camera: the shared follow camera, stepped with the physics
// (each fixed step) rather than after each frame, so it keeps pace with the
// drone's body.
#include "minigames/shared/FollowCamera.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

class DroneCameraFollower : public MiniGame::Shared::FollowCamera {
public:
    void FixedUpdate() override;
    void LateUpdate() override {}
};

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
