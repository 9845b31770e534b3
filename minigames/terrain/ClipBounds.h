#pragma once
// An axis-aligned box in terrain-local floats.
#include "engine/math/Vector2.h"

namespace MiniGame::TerrainCore {

struct ClipBounds {
    engine::Vector2 lowerPoint;
    engine::Vector2 upperPoint;
};

} // namespace MiniGame::TerrainCore
