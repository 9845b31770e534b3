#pragma once
// A polyline, built as one two-sided edge per segment, so it collides from
// both sides (terrain outlines). Setting Points replaces the edges before
// the next step and wakes the bodies resting near the old or new line.
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    const std::vector<Vector2>& Points() const { return _points; }
    // Fewer than 2 points or non-finite values are refused with an error.
    bool SetPoints(std::vector<Vector2> points);
    Collider2DShape Shape() const override;

private:
    std::vector<Vector2> _points;
};

} // namespace engine
