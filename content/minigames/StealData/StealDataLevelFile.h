#pragma once
// A StealData or StealDiamonds level: a JSON file each, checked at load.
//   {"name": "First download", "units": 5, "unitSeconds": 0.8,
//    "lookingDuration": 0.5, "minSafeDelay": 1.2, "minWarningDelay": 0.8, "seed": 11}
// units (1..MaxUnits) bars or diamonds, each unitSeconds (> 0) of holding;
// lookingDuration the grace under the owner's look; the owner's delays; the
// seed of his random draws. Parsing never throws: bad data gives the list of
// what is wrong (file, path, reason) and no level.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::stealdata {

inline constexpr int MaxUnits = 8;

struct LevelPlan {
    std::string Name;
    int Units = 5;
    float UnitSeconds = 0.8f;
    float LookingDuration = 0.5f;
    float MinSafeDelay = 1.2f;
    float MinWarningDelay = 0.8f;
    std::uint32_t Seed = 1;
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

} // namespace heist::content::stealdata
