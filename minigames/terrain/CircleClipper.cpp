/*
 * Turns a centre and radius into the outline, box and block test that a terrain asks a clip for.
 * CutAtPosition refreshes the centre and hands the clipper itself to the terrain, which reads the
 * shape back during that call. The radius must be set by then.
 */
#include "minigames/terrain/CircleClipper.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace MiniGame::TerrainCore {

Polygon CircleOutline(const engine::Vector2& centre, float radius, int segmentCount) {
    Polygon outline;
    if (segmentCount < 3) return outline;
    outline.reserve(size_t(segmentCount));
    for (int i = 0; i < segmentCount; ++i) {
        // Four segments give -90, -180, -270 and -360 degrees: below, left, above, right.
        float angle = (-360.0f / float(segmentCount) * float(i) - 90.0f) * engine::Mathf::Deg2Rad;
        engine::Vector2 p(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
        outline.push_back(VectorEx::ToVector2i(p));
    }
    return outline;
}

ClipBounds CircleBounds(const engine::Vector2& centre, float radius) {
    return ClipBounds{engine::Vector2(centre.x - radius, centre.y - radius),
                      engine::Vector2(centre.x + radius, centre.y + radius)};
}

bool CircleSquareOverlap(const engine::Vector2& centre, float radius, const engine::Vector2& p, float size) {
    // Strict, so squares that merely touch do not overlap: radius 0.6 and size 1 reach block
    // centres less than 1.1 away on each axis.
    return std::fabs(centre.x - p.x) - radius - size * 0.5f < 0.0f &&
           std::fabs(centre.y - p.y) - radius - size * 0.5f < 0.0f;
}

void CircleClipper::CutAtPosition(DestructibleTerrain* target) {
    if (!target) return;
    engine::Vector3 world = GetTransform()->Position();
    engine::Vector2 offset = target->GetPositionOffset();
    // Must be set before ExecuteClip, whose calls back into this clip all use it.
    clipPosition = engine::Vector2(world.x - offset.x, world.y - offset.y);
    target->ExecuteClip(*this);
}

} // namespace MiniGame::TerrainCore
