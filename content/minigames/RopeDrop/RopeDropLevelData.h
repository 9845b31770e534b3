#pragma once
// One RopeDrop level a JSON file: the wall (its z, roof and foot), where
// the thief starts on his rope, the red spiked obstacles on the wall, the
// coins and the heights at which the winning script lifts its finger (it
// presses again once he is back at the wall). A level is rejected when the
// wall is not at z = 0 (the swing depth is authored for it), the start is
// not between the roof and the foot, or a thing lies outside the wall.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::ropedrop {

struct CoinPlan {
    float Y = 0, Z = 0;
};

struct LevelPlan {
    std::string Name;
    float WallZ = 0;
    float RoofY = 0, GroundY = 0, StartY = 0;
    std::vector<float> Obstacles;
    std::vector<CoinPlan> Coins;
    std::vector<float> ReleaseAt;
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

struct LevelListResult {
    std::vector<LevelPlan> Levels;
    std::vector<std::string> Errors;
    bool Ok() const { return !Levels.empty(); }
};

LevelParseResult ParseLevel(std::string_view text, std::string_view source);
LevelParseResult LoadLevelFile(const std::string& path);
// Every file that loads, in order; an empty list is an error.
LevelListResult LoadLevelList(const std::vector<std::string>& paths);

const std::vector<std::string>& LevelFiles();
// The loaded levels; a file that fails is logged and left out.
const std::vector<LevelPlan>& Levels();

} // namespace heist::content::ropedrop
