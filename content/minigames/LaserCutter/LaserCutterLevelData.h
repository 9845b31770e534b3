#pragma once
// One LaserCutter level a JSON file: the wall's grid, the diamond behind it,
// the red activators (wall coordinates, origin at its lower left), how many
// must fire, the cells that leave with the plunger and the laser devices.
// A level is refused, with the file, field and reason, when its count can
// never be reached, a cell lies outside the grid, a point outside the wall,
// or it has fewer devices than the skins a player can pick.
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::lasercutter {

// The laser skins a player can own (the default and the rewarded one).
inline constexpr int LaserSkinCount = 2;

struct CellPlan {
    int X = 0;
    int Y = 0;
};

struct LevelPlan {
    std::string Name;
    int Columns = 8;
    int Rows = 10;
    float BlockSize = 0.5f;
    engine::Vector2 Diamond;
    std::vector<engine::Vector2> Activators;
    int ActivatedClipperCount = 1;
    float HoleDiameter = 1.4f;
    std::vector<CellPlan> VacuumCells;
    int LaserDevices = LaserSkinCount;
    float Width() const { return float(Columns) * BlockSize; }
    float Height() const { return float(Rows) * BlockSize; }
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

LevelParseResult ParseLevel(std::string_view text, std::string_view source);
const std::vector<std::string>& LevelFiles();
// The levels that loaded, in order; a file that does not is logged and left out.
const std::vector<LevelPlan>& Levels();

} // namespace heist::content::lasercutter
