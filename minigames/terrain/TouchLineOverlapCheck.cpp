#include "minigames/terrain/TouchLineOverlapCheck.h"

#include <cmath>

namespace MiniGame::TerrainCore {

TouchLineOverlapCheck::TouchLineOverlapCheck(const engine::Vector2& p1, const engine::Vector2& p2) {
    engine::Vector2 d(p2.x - p1.x, p2.y - p1.y);
    float length = d.Magnitude();
    if (length > 0.0f) {
        a = -d.y / length;
        b = d.x / length;
    }
    c = -(a * p1.x + b * p1.y);
    angle = std::atan2(d.y, d.x) * 57.29578f;
    // The sign of d.x / d.y without dividing: a level or upright stroke has
    // no quotient to take and counts as not negative.
    float s = d.x * d.y < 0.0f ? angle : -angle;
    dividend = std::fabs(std::cos((s + 45.0f) / 57.29578f) * 0.7142857f);
}

float TouchLineOverlapCheck::GetDistance(const engine::Vector2& p) const {
    return std::fabs(a * p.x + b * p.y + c);
}

} // namespace MiniGame::TerrainCore
