#pragma once
// Thins one block polygon and finds its edge chains. Points on or near the
// block's bounds always survive, so neighbouring blocks stay joined; edges
// that run along a bound are seams and get neither wall nor collider. The
// terrain pushes bounds on its outer border one block outward, so the border
// keeps its walls.
#include "engine/math/Vector2.h"
#include "minigames/terrain/VectorEx.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace MiniGame::TerrainCore {

using EdgeChain = std::vector<engine::Vector2>;

class BlockSimplification {
public:
    // Tolerance in integer units; 0 keeps every point.
    int64_t epsilon = 0;
    IntPoint lowerBound;
    IntPoint upperBound;

    // The kept points, appending the polygon's non-seam chains to outEdges;
    // nothing (and no chain) for fewer than 2 points.
    std::optional<Polygon> Execute(const Polygon& inPolygon, std::vector<EdgeChain>& outEdges) const;

    // Side mask of a point: 1 on lower X, 2 on upper X, 4 on lower Y, 8 on upper Y.
    int SideMask(const IntPoint& p) const;

private:
    void MarkRemovable(const Polygon& points, size_t a, size_t b, std::vector<bool>& removed) const;
    bool WellInside(const IntPoint& p) const;
};

} // namespace MiniGame::TerrainCore
