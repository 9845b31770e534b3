#pragma once
// Geometry a MeshCollider is built from: the render mesh's vertices,
// triangles (three indices each, clockwise seen from the front) and UVs.
// Shared between colliders; the physics never changes it.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

struct PhysicsMesh {
    std::vector<Vector3> Vertices;
    std::vector<int> Triangles;
    // One per vertex, or empty (texture coordinates then read as (0, 0)).
    std::vector<Vector2> UV;

    // Indices in range, a multiple of three, UV count 0 or the vertex count.
    bool IsValid() const;
};

} // namespace engine
