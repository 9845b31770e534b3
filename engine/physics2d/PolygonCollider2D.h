#pragma once
// A simple polygon (either winding), split into convex pieces of at most 8
// vertices, the Box2D limit.
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vector2>& Points() const { return _points; }
    // Fewer than 3 points, non-finite values or a self-crossing outline are
    // refused with an error and the old outline kept.
    bool SetPoints(std::vector<Vector2> points);
    int PieceCount() const { return int(_pieces.size()); }
    Collider2DShape Shape() const override;

private:
    std::vector<Vector2> _points;
    std::vector<std::vector<Vector2>> _pieces;
};

} // namespace engine
