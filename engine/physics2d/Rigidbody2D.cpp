/*
 * Keeps a body's settings and passes work on the live body to World2D. Setters store the value
 * first and then call BodyChanged, which copies the settings to the Box2D body if there is one;
 * otherwise they are read when it is created. Velocities set before that wait in the pending
 * fields.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics2d/internal/World2D.h"

#include <cmath>

namespace engine {

using physics2d::World2D;

// After OnDisable the record is already gone and nothing happens here; otherwise World2D would
// keep a pointer to a dead component.
Rigidbody2D::~Rigidbody2D() {
    if (_rec) World2D::Get().RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    World2D::Get().AddBody(*this);
}

// The velocity is not saved, and clearing the pending values makes a body that is enabled again
// start at rest.
void Rigidbody2D::OnDisable() {
    World2D::Get().RemoveBody(*this);
    _pendingVelocity = Vector2::Zero();
    _pendingAngularVelocity = 0;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _type) return;
    _type = type;
    World2D::Get().BodyChanged(*this);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // zero and negative values.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error(LogContext{DebugName()}, "Rigidbody2D mass {0} refused: it must be above zero", mass);
        return;
    }
    _mass = mass;
    World2D::Get().BodyChanged(*this);
}

void Rigidbody2D::SetGravityScale(float s) {
    _gravityScale = s;
    World2D::Get().BodyChanged(*this);
}
void Rigidbody2D::SetLinearDrag(float d) {
    // NaN would spread into every velocity the body touches.
    if (std::isnan(d)) {
        Log::Error(LogContext{DebugName()}, "Rigidbody2D linear drag NaN refused; it stays {0}", _linearDrag);
        return;
    }
    // A negative drag would speed the body up, so -1 is stored as 0.
    _linearDrag = d < 0 ? 0 : d;
    World2D::Get().BodyChanged(*this);
}
void Rigidbody2D::SetAngularDrag(float d) {
    if (std::isnan(d)) {
        Log::Error(LogContext{DebugName()}, "Rigidbody2D angular drag NaN refused; it stays {0}",
                   _angularDrag);
        return;
    }
    _angularDrag = d < 0 ? 0 : d;
    World2D::Get().BodyChanged(*this);
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    World2D::Get().BodyChanged(*this);
}
void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    _sleepMode = mode;
    World2D::Get().BodyChanged(*this);
}

Vector2 Rigidbody2D::Velocity() const {
    return World2D::Get().BodyVelocity(*this);
}
void Rigidbody2D::SetVelocity(const Vector2& v) {
    World2D::Get().SetBodyVelocity(*this, v);
}
float Rigidbody2D::AngularVelocity() const {
    return World2D::Get().BodyAngularVelocity(*this);
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    World2D::Get().SetBodyAngularVelocity(*this, degreesPerSecond);
}

bool Rigidbody2D::IsAwake() const {
    return World2D::Get().BodyAwake(*this);
}
void Rigidbody2D::WakeUp() {
    World2D::Get().SetBodyAwake(*this, true);
}
void Rigidbody2D::Sleep() {
    World2D::Get().SetBodyAwake(*this, false);
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    World2D::Get().AddBodyForce(*this, force, mode);
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    World2D::Get().AddBodyTorque(*this, torque, mode);
}

// Until a sync has created the Box2D body, or while the component is disabled, the pose is read
// from the transform instead.
Vector2 Rigidbody2D::Position() const {
    Vector2 p;
    float a;
    if (World2D::Get().BodyPose(*this, p, a)) return p;
    Vector3 t = GetTransform()->Position();
    return Vector2(t.x, t.y);
}

float Rigidbody2D::Rotation() const {
    Vector2 p;
    float a;
    if (World2D::Get().BodyPose(*this, p, a)) return a;
    return GetTransform()->EulerAngles().z;
}

} // namespace engine
