#pragma once
// A collider made from a mesh. Convex: a hull of at most 255 of the mesh's
// vertices, usable on any body. Not convex: the triangles themselves, hit
// from the front only; allowed only on static objects and kinematic bodies
// (on a dynamic body it is left out of the world with an error). Vertices
// are scaled by the lossy scale. Raycasts on a triangle mesh report the
// triangle, its barycentric coordinate and the interpolated UV.
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsMesh.h"

#include <memory>

namespace engine {

class MeshCollider : public Collider {
public:
    static constexpr int MaxHullVertices = 255;

    const std::shared_ptr<const PhysicsMesh>& Mesh() const { return _mesh; }
    // An invalid mesh is refused with an error and the old one kept.
    void SetMesh(std::shared_ptr<const PhysicsMesh> mesh);
    bool Convex() const { return _convex; }
    void SetConvex(bool convex);

    ColliderShape Shape() const override;

private:
    std::shared_ptr<const PhysicsMesh> _mesh;
    bool _convex = false;
};

} // namespace engine
