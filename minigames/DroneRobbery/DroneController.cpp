/*
 * Turns stick input into motion of the physics body and leans the drone to match. Each fixed step
 * pushes, caps and tilts in that order, through three static functions that keep no state;
 * DirectionVector is what a finished turn changes.
 */
#include "minigames/DroneRobbery/DroneController.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

using engine::Vector3;

// Full forward stick at speed 10 and a step of 0.02 s adds 0.2 to the forward speed, or takes it
// away once direction is -1.
Vector3 DroneController::VelocityChange(float vertical, float horizontal, float direction, float speed,
                                        float dt) {
    return (Vector3::Forward() * vertical + Vector3::Right() * horizontal) * direction * speed * dt;
}

// Shortens the vector and keeps its heading: (3, 0, 4) has length 5, so a limit of 4 gives (2.4,
// 0, 3.2). A zero velocity is returned untouched and is not normalized.
Vector3 DroneController::LimitSpeed(const Vector3& velocity, float maxSpeed) {
    return velocity.Magnitude() > maxSpeed ? velocity.Normalized() * maxSpeed : velocity;
}

// A forward speed of 4 pitches by 40 degrees, a sideways speed of 4 rolls by -20. At direction -1
// a yaw of 180 becomes -180, the same heading.
Vector3 DroneController::Tilt(const Vector3& velocity, float yaw, float direction) {
    return Vector3(velocity.z * PitchPerSpeed * direction, yaw * direction,
                   velocity.x * RollPerSpeed * direction);
}

void DroneController::FixedUpdate() {
    auto* body = _rigidbody.Get();
    if (!body) return;
    auto* stick = _joystick.Get();
    // A missing joystick reads as a centred stick; the cap and the tilt still run.
    float v = stick ? stick->Vertical() : 0.0f;
    float h = stick ? stick->Horizontal() : 0.0f;
    body->AddForce(VelocityChange(v, h, DirectionVector, _speed, engine::Time::DeltaTime()),
                   engine::ForceMode::VelocityChange);
    Vector3 velocity = body->Velocity();
    Vector3 limited = LimitSpeed(velocity, _maxSpeed);
    if (limited != velocity) body->SetVelocity(limited);
    auto* t = GetTransform();
    t->SetEulerAngles(Tilt(limited, t->EulerAngles().y, DirectionVector));
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
