/*
 * The component side of a simulated body: it keeps the settings and forwards motion, forces and
 * pose to World3D. Enabling adds the body to the world, and disabling or destroying takes it out.
 * Setters for mass, gravity use, kinematic state, constraints and detection mode return early on
 * an unchanged value, and otherwise store it before calling BodyChanged. Drag values are only
 * stored. Position and Rotation prefer the world's pose and fall back to the transform.
 */
#include "engine/physics3d/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics3d/internal/World3D.h"

#include <cmath>

namespace engine {

using physics3d::World3D;

Rigidbody::~Rigidbody() {
    // A null _rec means the world holds no record of this body, so there is nothing to remove.
    if (_rec) World3D::Get().RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    World3D::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Removal comes before the two resets, so whatever it might leave in the pending velocities is
    // overwritten.
    World3D::Get().RemoveBody(*this);
    // Back in the world later at the transform pose, at rest.
    _pendingVelocity = Vector3::Zero();
    _pendingAngularVelocity = Vector3::Zero();
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too: NaN > 0 is false. Infinity
    // passes that test and needs the isfinite check.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error(LogContext{DebugName()}, "Rigidbody mass {0} refused: it must be above zero", mass);
        return;
    }
    if (mass == _mass) return;
    _mass = mass;
    World3D::Get().BodyChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    // NaN would spread into every velocity the body touches.
    if (std::isnan(drag)) {
        Log::Error(LogContext{DebugName()}, "Rigidbody drag NaN refused; it stays {0}", _drag);
        return;
    }
    // A negative drag would speed the body up, since the velocity factor 1 - drag * dt would
    // exceed 1: -2 at dt 0.02 would give 1.04.
    _drag = drag < 0 ? 0 : drag;
}
void Rigidbody::SetAngularDrag(float drag) {
    if (std::isnan(drag)) {
        Log::Error(LogContext{DebugName()}, "Rigidbody angular drag NaN refused; it stays {0}", _angularDrag);
        return;
    }
    _angularDrag = drag < 0 ? 0 : drag;
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == _useGravity) return;
    _useGravity = use;
    World3D::Get().BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    // Only the switch to kinematic clears these. Going back to dynamic restores no earlier
    // velocity.
    if (kinematic) {
        _pendingVelocity = Vector3::Zero();
        _pendingAngularVelocity = Vector3::Zero();
    }
    World3D::Get().BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    // The mask is replaced, not added to. To freeze one more axis, pass Constraints() combined
    // with the new flag: FreezePositionX (2) with FreezeRotationY (32) gives 34.
    if (c == _constraints) return;
    _constraints = c;
    World3D::Get().BodyChanged(*this);
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    if (mode == _detection) return;
    _detection = mode;
    World3D::Get().BodyChanged(*this);
}

Vector3 Rigidbody::Velocity() const {
    return World3D::Get().BodyVelocity(*this);
}
void Rigidbody::SetVelocity(const Vector3& v) {
    World3D::Get().SetBodyVelocity(*this, v);
}
Vector3 Rigidbody::AngularVelocity() const {
    return World3D::Get().BodyAngularVelocity(*this);
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    World3D::Get().SetBodyAngularVelocity(*this, w);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    World3D::Get().AddBodyForce(*this, force, mode);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    World3D::Get().AddBodyTorque(*this, torque, mode);
}

Vector3 Rigidbody::Position() const {
    Vector3 p;
    Quaternion q;
    // BodyPose returns false when it has no pose to give; p and q are then ignored and the
    // transform answers.
    if (World3D::Get().BodyPose(*this, p, q)) return p;
    return GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    Vector3 p;
    Quaternion q;
    if (World3D::Get().BodyPose(*this, p, q)) return q;
    return GetTransform()->Rotation();
}

void Rigidbody::MovePosition(const Vector3& position) {
    // A null pointer marks the part that isn't requested, so position and rotation can be set by
    // separate calls.
    World3D::Get().MoveBody(*this, &position, nullptr);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    World3D::Get().MoveBody(*this, nullptr, &rotation);
}

void Rigidbody::Sleep() {
    // Sleep and WakeUp share one world call; true puts the body to sleep, false wakes it.
    World3D::Get().SleepBody(*this, true);
}
void Rigidbody::WakeUp() {
    World3D::Get().SleepBody(*this, false);
}
bool Rigidbody::IsSleeping() const {
    return World3D::Get().BodySleeping(*this);
}

} // namespace engine
