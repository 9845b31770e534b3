#pragma once
// What every circle clip shape shares: a regular polygon around a centre,
// its box, and the block test of its bounding square. The kinds differ only
// in when they cut (LaserCutterClippers.h, SafeExplodeClippers.h).
#include "engine/core/Component.h"
#include "minigames/terrain/DestructibleTerrain.h"
#include "minigames/terrain/IClip.h"

namespace MiniGame::TerrainCore {

// segmentCount points on the circle, the first straight below the centre,
// running clockwise; none for fewer than 3 segments.
Polygon CircleOutline(const engine::Vector2& centre, float radius, int segmentCount);
ClipBounds CircleBounds(const engine::Vector2& centre, float radius);
// The circle's bounding square against the block's square.
bool CircleSquareOverlap(const engine::Vector2& centre, float radius, const engine::Vector2& p, float size);

class CircleClipper : public engine::Component, public IClip {
public:
    float diameter = 1.2f;
    // Becomes diameter * 0.5 when the kind starts (each says when).
    float radius = 1.2f;
    int segmentCount = 10;
    // The centre in terrain-local coordinates.
    engine::Vector2 clipPosition;

    ClipBounds GetBounds() const override { return CircleBounds(clipPosition, radius); }
    std::vector<IntPoint> GetVertices() const override {
        return CircleOutline(clipPosition, radius, segmentCount);
    }
    bool CheckBlockOverlapping(const engine::Vector2& p, float size) const override {
        return CircleSquareOverlap(clipPosition, radius, p, size);
    }

protected:
    // Centres the circle on this object's position in target's plane and cuts.
    void CutAtPosition(DestructibleTerrain* target);
};

} // namespace MiniGame::TerrainCore
