/*
 * Turns touch 0 into cuts: TouchFrame converts the finger's position to terrain coordinates,
 * builds an outline and hands the clipper itself to the terrain's ExecuteClip. The bounds and
 * overlap tests answer from touchPhase, the touch points and touchLine, so these and the vertices
 * must be set before that call. previousTouchPoint moves on only after a cut, which makes a
 * capsule begin where the last cut ended.
 */
#include "minigames/terrain/TouchCircleClipper.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "minigames/terrain/CircleClipper.h"
#include "minigames/terrain/TouchUtility.h"

#include <algorithm>
#include <cmath>

namespace MiniGame::TerrainCore {

namespace {
constexpr int Began = 0;
constexpr int Moved = 1;
} // namespace

Polygon CapsuleOutline(const engine::Vector2& begin, const engine::Vector2& end, float radius,
                       int segmentCount, const TouchLineOverlapCheck& line) {
    Polygon outline;
    // Also keeps a zero count out of the division below.
    if (segmentCount < 2) return outline;
    int half = segmentCount / 2;
    auto around = [&](const engine::Vector2& centre, int k) {
        // For a level stroke to the right with 10 segments, begin gets 270 down to 90 degrees by
        // way of 180, its back, and end gets 90 down to -90 by way of 0, its front.
        float angle =
            (line.angle + 270.0f - 360.0f / float(segmentCount) * float(k)) * engine::Mathf::Deg2Rad;
        outline.push_back(VectorEx::ToVector2i(
            engine::Vector2(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle))));
    };
    for (int k = 0; k <= half; ++k)
        around(begin, k);
    for (int k = half; k <= segmentCount; ++k)
        around(end, k);
    return outline;
}

ClipBounds TouchCircleClipper::GetBounds() const {
    if (touchPhase == Began) return CircleBounds(currentTouchPoint, radius);
    if (touchPhase == Moved) {
        return ClipBounds{engine::Vector2(std::min(previousTouchPoint.x, currentTouchPoint.x) - radius,
                                          std::min(previousTouchPoint.y, currentTouchPoint.y) - radius),
                          engine::Vector2(std::max(previousTouchPoint.x, currentTouchPoint.x) + radius,
                                          std::max(previousTouchPoint.y, currentTouchPoint.y) + radius)};
    }
    return ClipBounds{};
}

// While moving, with radius 0.6 and size 1, a level stroke (dividend about 0.505) accepts points
// closer to the line than 0.6 + 1.98 = 2.58.
bool TouchCircleClipper::CheckBlockOverlapping(const engine::Vector2& p, float size) const {
    if (touchPhase == Began) return CircleSquareOverlap(currentTouchPoint, radius, p, size);
    // The infinite line through the stroke; the bounds keep the blocks near the segment.
    if (touchPhase == Moved) return touchLine.GetDistance(p) - radius - size / touchLine.dividend < 0.0f;
    return false;
}

engine::Vector2 TouchCircleClipper::TouchToTerrain(const engine::Camera& camera, const engine::Touch& touch,
                                                   float cameraDepth) const {
    engine::Vector3 world =
        camera.ScreenToWorldPoint(engine::Vector3(touch.Position.x, touch.Position.y, -cameraDepth));
    // World (5, 3) with offset (2, 1) becomes (3, 2) in the terrain's own coordinates.
    engine::Vector2 offset = terrain ? terrain->GetPositionOffset() : engine::Vector2();
    return engine::Vector2(world.x - offset.x, world.y - offset.y);
}

void TouchCircleClipper::TouchFrame(const engine::Camera* camera, float cameraDepth) {
    if (TouchUtility::TouchCount() == 0) return;
    engine::Touch touch = TouchUtility::GetTouch(0);
    touchPhase = int(touch.Phase);
    DestructibleTerrain* target = terrain.Get();
    if (!camera || !target) return;
    if (touchPhase == Began) {
        currentTouchPoint = TouchToTerrain(*camera, touch, cameraDepth);
        vertices = CircleOutline(currentTouchPoint, radius, segmentCount);
        target->ExecuteClip(*this);
        previousTouchPoint = currentTouchPoint;
    } else if (touchPhase == Moved) {
        currentTouchPoint = TouchToTerrain(*camera, touch, cameraDepth);
        engine::Vector2 d(currentTouchPoint.x - previousTouchPoint.x,
                          currentTouchPoint.y - previousTouchPoint.y);
        // A short move leaves previousTouchPoint where it was, so two steps of 0.06 in one
        // direction add up to 0.12 and pass the default 0.1.
        if (d.SqrMagnitude() <= touchMoveDistance * touchMoveDistance) return;
        touchLine = TouchLineOverlapCheck(previousTouchPoint, currentTouchPoint);
        vertices = CapsuleOutline(previousTouchPoint, currentTouchPoint, radius, segmentCount, touchLine);
        target->ExecuteClip(*this);
        previousTouchPoint = currentTouchPoint;
    }
}

} // namespace MiniGame::TerrainCore
