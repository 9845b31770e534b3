#pragma once
// A shape the terrain subtracts: its box and outline in terrain-local
// coordinates, and a cheap test whether it may touch one block.
#include "minigames/terrain/ClipBounds.h"
#include "minigames/terrain/VectorEx.h"

#include <vector>

namespace MiniGame::TerrainCore {

class IClip {
public:
    virtual ~IClip() = default;
    virtual ClipBounds GetBounds() const = 0;
    virtual std::vector<IntPoint> GetVertices() const = 0;
    // p: the block's centre; size: its side.
    virtual bool CheckBlockOverlapping(const engine::Vector2& p, float size) const = 0;
};

} // namespace MiniGame::TerrainCore
