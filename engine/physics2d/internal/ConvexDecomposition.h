#pragma once
// Splits a simple polygon into convex pieces of at most maxVertices
// (ear clipping, then merging triangles across diagonals while the result
// stays convex). Pieces are counter-clockwise.
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::physics2d {

struct Decomposition {
    std::vector<std::vector<Vector2>> Pieces;
    std::string Error; // empty on success
};

Decomposition DecomposeConvex(const std::vector<Vector2>& outline, int maxVertices = 8);

// Signed area (positive counter-clockwise).
float SignedArea(const std::vector<Vector2>& polygon);

} // namespace engine::physics2d
