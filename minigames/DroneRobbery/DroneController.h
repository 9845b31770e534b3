#pragma once
// Flies the drone from the joystick, each physics step, with D the
// direction (1, or -1 once the drone has turned round): a velocity change
// of (forward x vertical + right x horizontal) x D x _speed x dt in world
// axes, the velocity limited to _maxSpeed, and the drone pitched by its
// forward speed and rolled by its sideways speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/extras/Joystick.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Rigidbody.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

class DroneController : public engine::Component {
public:
    static constexpr float PitchPerSpeed = 10.0f;
    static constexpr float RollPerSpeed = -5.0f;

    // The velocity change of one step.
    static engine::Vector3 VelocityChange(float vertical, float horizontal, float direction, float speed,
                                          float dt);
    static engine::Vector3 LimitSpeed(const engine::Vector3& velocity, float maxSpeed);
    // The drone's Euler angles for its velocity, its current yaw and the direction.
    static engine::Vector3 Tilt(const engine::Vector3& velocity, float yaw, float direction);

    void FixedUpdate() override;
    void OnReversed() { DirectionVector = -1.0f; }

    // ---- Scene data ----
    engine::Ref<engine::Joystick> _joystick;
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _speed = 10.0f;
    float _maxSpeed = 4.0f;
    float DirectionVector = 1.0f;
};

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
