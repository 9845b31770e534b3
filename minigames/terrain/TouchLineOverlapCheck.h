#pragma once
// The line through two touch points and the widening its overlap test uses:
// a block's half-diagonal measured across a line at this angle, as a divisor
// of the block size (between 0.505 for a level stroke and 0.714 at 45 degrees).
#include "engine/math/Vector2.h"

namespace MiniGame::TerrainCore {

struct TouchLineOverlapCheck {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // Degrees, from atan2 of the stroke.
    float angle = 0.0f;
    float dividend = 0.0f;

    TouchLineOverlapCheck() = default;
    TouchLineOverlapCheck(const engine::Vector2& p1, const engine::Vector2& p2);
    float GetDistance(const engine::Vector2& p) const;
};

} // namespace MiniGame::TerrainCore
