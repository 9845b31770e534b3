// The small collider types: their setters and shape descriptions.
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/SphereCollider.h"

#include "engine/log/Log.h"

#include <cmath>

namespace engine {

void BoxCollider::SetCenter(const Vector3& c) {
    _center = c;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vector3& s) {
    // A size of (-1, 2, 3) is stored as (1, 2, 3), so Size() may differ from what was passed in.
    _size = Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    ShapeChanged();
}
ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.Type = ColliderShape::Kind::Box;
    s.Center = _center;
    s.Size = _size;
    return s;
}

void SphereCollider::SetCenter(const Vector3& c) {
    _center = c;
    ShapeChanged();
}
void SphereCollider::SetRadius(float r) {
    // Only the sign is dropped. Zero is kept, whereas CharacterController raises its radius to at
    // least 0.001.
    _radius = std::fabs(r);
    ShapeChanged();
}
ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.Type = ColliderShape::Kind::Sphere;
    s.Center = _center;
    s.Radius = _radius;
    return s;
}

void CapsuleCollider::SetCenter(const Vector3& c) {
    _center = c;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float r) {
    _radius = std::fabs(r);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    // The height isn't raised to the diameter here, because the radius may change later. Readers
    // of the shape must do it: with radius 0.5 and height 0.4, GetBounds uses 1 at unit scale.
    _height = std::fabs(h);
    ShapeChanged();
}
void CapsuleCollider::SetAxis(Direction axis) {
    _axis = axis;
    ShapeChanged();
}
ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.Type = ColliderShape::Kind::Capsule;
    s.Center = _center;
    s.Radius = _radius;
    s.Height = _height;
    // The enum value is used as an index, so Direction has to keep the order 0 x, 1 y, 2 z;
    // GetBounds picks the scale along the axis with it.
    s.Axis = int(_axis);
    return s;
}

void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    // Null skips the check and is accepted, which clears the mesh; GetBounds then returns an empty
    // box.
    if (mesh && !mesh->IsValid()) {
        Log::Error(LogContext{DebugName()},
                   "MeshCollider: mesh refused (indices out of range, or UVs not one per vertex)");
        return;
    }
    // This may free the old mesh if no one else shares it, so ShapeChanged has to follow and let
    // the world drop what it built from it.
    _mesh = std::move(mesh);
    ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}
ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.Type = _convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    // A raw pointer without ownership, good only while _mesh or another owner keeps the mesh
    // alive. Center is left at its default, as the vertices already carry the offset.
    s.Mesh = _mesh.get();
    return s;
}

// An empty mesh passes, so code that reads Vertices[0] must check for emptiness first, as
// GetBounds does.
bool PhysicsMesh::IsValid() const {
    if (Triangles.size() % 3 != 0) return false;
    if (!UV.empty() && UV.size() != Vertices.size()) return false;
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. With 4
    // vertices, index 3 passes and 4 fails.
    for (int i : Triangles)
        if (i < 0 || size_t(i) >= Vertices.size()) return false;
    // One NaN or infinite coordinate would spoil the bounds computed from these vertices, so the
    // whole mesh is refused.
    for (const Vector3& v : Vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}

} // namespace engine
