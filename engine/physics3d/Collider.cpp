/*
 * Ties a collider's lifetime to the physics world and works out its world-space bounds. Enabling
 * registers it with World3D, and disabling or destroying removes it. _rec tells whether the world
 * holds a record for it, so the destructor and ShapeChanged do nothing when it is null. GetBounds
 * doesn't ask the world: it takes the derived type's Shape and applies the current transform, so
 * it needs no sync first.
 */
#include "engine/physics3d/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/PhysicsMesh.h"
#include "engine/physics3d/internal/World3D.h"

#include <algorithm>
#include <cmath>

namespace engine {

using physics3d::World3D;

Collider::~Collider() {
    if (_rec) World3D::Get().RemoveCollider(*this);
}

void Collider::OnEnable() {
    World3D::Get().AddCollider(*this);
}
void Collider::OnDisable() {
    World3D::Get().RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
}

// Materials are read at each contact, so they need no rebuild.
void Collider::SetFriction(float f) {
    // Negative values become 0; there is no upper limit, unlike bounciness.
    _friction = std::max(0.0f, f);
}
void Collider::SetBounciness(float b) {
    _bounciness = std::clamp(b, 0.0f, 1.0f);
}

void Collider::ShapeChanged() {
    if (_rec) World3D::Get().ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return World3D::Get().AttachedBody(*this);
}

Bounds Collider::GetBounds() const {
    const Transform* t = GetTransform();
    if (!t) return Bounds();
    if (!IsActiveAndEnabled()) return Bounds(t->Position(), Vector3::Zero());
    ColliderShape s = Shape();
    Vector3 scale = t->LossyScale();
    // A mirrored object has negative scale, yet the half sizes below must stay positive.
    Vector3 as(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    Quaternion rot = t->Rotation();
    Vector3 center = t->TransformPoint(s.Center);
    // Extents of an oriented box with these half sizes.
    auto orientedExtents = [&](const Vector3& half) {
        // Each half axis is rotated on its own, and the absolute parts are summed per world axis.
        // A half size of (1, 2, 3) turned 90 degrees about y gives (3, 2, 1).
        Vector3 ax = rot * Vector3(half.x, 0, 0), ay = rot * Vector3(0, half.y, 0),
                az = rot * Vector3(0, 0, half.z);
        return Vector3(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                       std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                       std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
    };
    Bounds b;
    b.center = center;
    switch (s.Type) {
    case ColliderShape::Kind::Box:
        b.extents = orientedExtents(Vector3::Scale(
            Vector3(std::fabs(s.Size.x), std::fabs(s.Size.y), std::fabs(s.Size.z)) * 0.5f, as));
        break;
    case ColliderShape::Kind::Sphere: {
        // A sphere stays a sphere under uneven scale, so the largest factor wins: radius 0.5 at
        // scale (1, 2, 3) gives 1.5.
        float r = std::fabs(s.Radius) * std::max({as.x, as.y, as.z});
        b.extents = Vector3(r, r, r);
        break;
    }
    case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(s.Axis, 0, 2);
        // The radius follows the larger of the two scales across the axis, the height the scale
        // along it. With radius 0.5, height 2, axis y and scale (2, 3, 1), cross is 2, r is 1 and
        // h is 6.
        float cross = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis) cross = std::max(cross, as[i]);
        float r = std::fabs(s.Radius) * cross;
        // Raising h to the diameter keeps h / 2 - r from going negative; at equality the capsule
        // is a sphere.
        float h = std::max(2 * r, std::fabs(s.Height) * as[axis]);
        Vector3 local;
        local[axis] = 1;
        // Offset from the center to one cap's center. Growing its absolute parts by r covers both
        // caps; the example above, unrotated, has offset 2 and extents (1, 3, 1).
        Vector3 dir = rot * local * (h * 0.5f - r);
        b.extents = Vector3(std::fabs(dir.x) + r, std::fabs(dir.y) + r, std::fabs(dir.z) + r);
        break;
    }
    case ColliderShape::Kind::ConvexMesh:
    case ColliderShape::Kind::TriangleMesh: {
        auto* mesh = static_cast<const PhysicsMesh*>(s.Mesh);
        if (!mesh || mesh->Vertices.empty()) return Bounds(center, Vector3::Zero());
        // Starting from a real vertex rather than zero keeps the origin out of the box when the
        // mesh lies away from it. The loop then transforms each vertex, used by a triangle or not,
        // so the cost grows with the mesh.
        Vector3 mn = t->TransformPoint(mesh->Vertices[0]), mx = mn;
        for (const Vector3& v : mesh->Vertices) {
            Vector3 w = t->TransformPoint(v);
            mn = Vector3::Min(mn, w);
            mx = Vector3::Max(mx, w);
        }
        return Bounds::FromMinMax(mn, mx);
    }
    }
    return b;
}

} // namespace engine
