/*
 * Stores a pose relative to the parent and works out world values by recursing up the parent
 * chain; only the world matrix is cached. World setters convert into the parent's space and end in
 * the local setters, which alone write the pose, bump the counters and call OnPoseChanged. Tree
 * calls are forwarded to the GameObject, so the transform must be attached to one before a world
 * value or a parent is asked for.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    // An axis with zero scale cannot be inverted; it yields 0 rather than infinity or NaN, which
    // would spread into stored positions.
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
} // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    ++_version;
    // Shared by all transforms, so one change makes every cached world matrix stale, including
    // those of this object's descendants.
    ++_poseStamp;
    OnPoseChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = Quaternion::Normalize(q);
    ++_version;
    ++_poseStamp;
    OnPoseChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    ++_version;
    ++_poseStamp;
    OnPoseChanged();
}

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject()->Parent();
    return p ? p->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& pos) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Quaternion Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* p = Parent();
    // World rotation is parent * local, so the local part is inverse(parent) * world, in that
    // order.
    SetLocalRotation(p ? Quaternion::Inverse(p->Rotation()) * q : q);
}

Vector3 Transform::LossyScale() const {
    Transform* p = Parent();
    // A per-axis product that ignores rotation, so it is only approximate below a rotated child of
    // a non-uniformly scaled parent.
    return p ? Vector3::Scale(p->LossyScale(), _localScale) : _localScale;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    // The cache stamp starts at 0 and the shared stamp at 1, so the first call computes. Since any
    // change anywhere invalidates it, no walk up the parents is needed to trust a match.
    if (_worldMatrixStamp == _poseStamp) return _worldMatrix;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    Transform* p = Parent();
    _worldMatrix = p ? p->LocalToWorldMatrix() * local : local;
    _worldMatrixStamp = _poseStamp;
    return _worldMatrix;
}

Vector3 Transform::TransformPoint(const Vector3& pt) const {
    Vector3 q = _localPosition + _localRotation * Vector3::Scale(_localScale, pt);
    Transform* p = Parent();
    return p ? p->TransformPoint(q) : q;
}

Vector3 Transform::InverseTransformPoint(const Vector3& pt) const {
    Transform* p = Parent();
    Vector3 q = p ? p->InverseTransformPoint(pt) : pt;
    // Undoes TransformPoint in reverse order: offset, rotation, scale. With position x = 10, scale
    // 2 and no rotation or parent, world x = 14 gives (14 - 10) / 2 = 2.
    return SafeDivide(Quaternion::Inverse(_localRotation) * (q - _localPosition), _localScale);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // Position is left out because a vector is an offset; scale still applies, unlike in
    // TransformDirection.
    Vector3 q = _localRotation * Vector3::Scale(_localScale, v);
    Transform* p = Parent();
    return p ? p->TransformVector(q) : q;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Transform* p = Parent();
    Vector3 q = p ? p->InverseTransformVector(v) : v;
    return SafeDivide(Quaternion::Inverse(_localRotation) * q, _localScale);
}

void Transform::Translate(const Vector3& v, Space space) {
    // TransformDirection rotates without scaling, so v is a world distance in both spaces.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion r = Quaternion::Euler(euler);
    // Multiplying on the right turns about the object's own axes; on the left, below, about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point: x = 3 around x = 1 by 180 degrees about y has offset 2,
    // which becomes -2 and lands at x = -1.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr, keepWorldPose);
}

int Transform::ChildCount() const {
    return GetGameObject()->ChildCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = GetGameObject()->GetChild(index);
    return c ? c->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return GetGameObject()->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    GetGameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // An index beyond any real child count, standing for the end.
    GetGameObject()->SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    GetGameObject()->SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself; a null other gives
    // false.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(const std::string& childName) const {
    GameObject* g = GetGameObject()->Find(childName);
    return g ? g->GetTransform() : nullptr;
}

Transform* Transform::Root() const {
    return GetGameObject()->Root()->GetTransform();
}

} // namespace engine
