#pragma once
// A simulated 3D body. Dynamic bodies move under gravity, forces and
// contacts, and their pose is written to the transform after each step.
// Kinematic bodies follow their transform (or MovePosition/MoveRotation) and
// get the velocity of that displacement per step, so what rests on them is
// carried by friction. A transform written by game code teleports the body
// at the next step, keeping its velocity. Colliders on the object and on
// descendants without a body of their own form its shape.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

namespace physics3d {
struct BodyRec;
class World3D;
} // namespace physics3d

// How AddForce / AddTorque change the motion over the next step.
enum class ForceMode {
    Force,         // dv = F * dt / m
    Acceleration,  // dv = a * dt
    Impulse,       // dv = F / m
    VelocityChange // dv = v
};

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag);
}

enum class CollisionDetectionMode {
    Discrete,
    // A swept sphere stops fast bodies from passing through thin colliders.
    Continuous
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    // Values not above zero are refused.
    void SetMass(float mass);
    // Linear and angular damping: each step the velocity is scaled by
    // max(0, 1 - drag * dt).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    // Going kinematic zeroes the velocity.
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints c);
    CollisionDetectionMode CollisionDetection() const { return _detection; }
    void SetCollisionDetection(CollisionDetectionMode mode);

    // World-space linear velocity (units per second).
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    // World-space angular velocity (radians per second).
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // Accumulated and applied at the next step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The body's pose (the transform's, between steps).
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Kinematic bodies: the pose at the next step, reached with the matching
    // velocity. Dynamic bodies are teleported there, keeping their velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics3d::World3D;
    physics3d::BodyRec* _rec = nullptr;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _detection = CollisionDetectionMode::Discrete;
    // Held here while the body is not in the world yet.
    Vector3 _pendingVelocity;
    Vector3 _pendingAngularVelocity;
};

} // namespace engine
