#pragma once

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

// A terrain grid cell.
struct BlockCoordinate {
    int x = 0;
    int y = 0;
    bool operator==(const BlockCoordinate&) const = default;
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
