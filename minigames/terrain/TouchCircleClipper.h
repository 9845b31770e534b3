#pragma once
// What both touch clip shapes share: a circle where the finger comes down and
// a capsule along each stretch it moves once the stretch is longer than
// touchMoveDistance (shorter moves add up until it is). The two kinds differ
// in how they get their camera and when they run (RuntimeCircleClipper in
// LaserCutterClippers.h and SafeExplodeClippers.h).
#include "engine/core/Component.h"
#include "engine/input/Touch.h"
#include "minigames/terrain/DestructibleTerrain.h"
#include "minigames/terrain/IClip.h"
#include "minigames/terrain/TouchLineOverlapCheck.h"

namespace engine {
class Camera;
}

namespace MiniGame::TerrainCore {

// A capsule from begin to end: a half circle behind begin, one ahead of end,
// joined by straight sides (segmentCount + 2 points).
Polygon CapsuleOutline(const engine::Vector2& begin, const engine::Vector2& end, float radius,
                       int segmentCount, const TouchLineOverlapCheck& line);

class TouchCircleClipper : public engine::Component, public IClip {
public:
    engine::Ref<DestructibleTerrain> terrain;
    float diameter = 1.2f;
    float radius = 1.2f;
    int segmentCount = 10;
    // World units a finger must move before the next capsule.
    float touchMoveDistance = 0.1f;

    // Terrain-local.
    engine::Vector2 currentTouchPoint;
    engine::Vector2 previousTouchPoint;
    // The phase of the last touch read (began 0, moved 1; others ignored); -1 before any.
    int touchPhase = -1;
    TouchLineOverlapCheck touchLine;
    std::vector<IntPoint> vertices;

    ClipBounds GetBounds() const override;
    std::vector<IntPoint> GetVertices() const override { return vertices; }
    bool CheckBlockOverlapping(const engine::Vector2& p, float size) const override;

protected:
    // One frame of touch 0: cuts at a touch start and after a long enough move.
    // cameraDepth is the camera's z; the terrain plane lies at -cameraDepth ahead of it.
    void TouchFrame(const engine::Camera* camera, float cameraDepth);

private:
    engine::Vector2 TouchToTerrain(const engine::Camera& camera, const engine::Touch& touch,
                                   float cameraDepth) const;
};

} // namespace MiniGame::TerrainCore
