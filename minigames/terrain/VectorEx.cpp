#include "minigames/terrain/VectorEx.h"

#include <cmath>

namespace MiniGame::TerrainCore {

VectorEx::Line::Line(const IntPoint& p1, const IntPoint& p2) {
    int64_t dx = p2.X - p1.X;
    int64_t dy = p2.Y - p1.Y;
    float length = std::sqrt(float(dx * dx + dy * dy));
    // Two equal points make no line; a zero line measures every point at distance 0.
    if (length <= 0.0f) return;
    a = -float(dy) / length;
    b = float(dx) / length;
    c = -(a * float(p1.X) + b * float(p1.Y));
}

float VectorEx::Line::GetDistance(const IntPoint& p) const {
    return std::fabs(a * float(p.X) + b * float(p.Y) + c);
}

} // namespace MiniGame::TerrainCore
