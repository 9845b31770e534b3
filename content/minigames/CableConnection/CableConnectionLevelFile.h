#pragma once
// A CableConnection level: a JSON file each, checked at load.
//   {"name": "Van door", "kind": "car", "gainedScore": 150,
//    "ends": [{"color": "red", "x": -1.2, "y": 1.5}, ...]}
// kind "car" (a crowbar pries a sliding door) or "box" (a screwdriver
// opens a box); the money the win pays; the cable ends' rest points on the
// harness board (x within ±HalfWidth, y within ±HalfHeight) and colours
// (red, blue, green, purple). A level is rejected when its ends make fewer
// than four same-colour pairs (it could never be finished) or when two
// rest points lie closer than MinGap (one end would hide the other).
#include "minigames/CableConnection/SlotColors.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::cableconnection {

inline constexpr float HalfWidth = 1.6f;
inline constexpr float HalfHeight = 2.2f;
inline constexpr float MinGap = 0.9f;
inline constexpr int PairsToWin = 4;

enum class LevelKind { Car, Box };

struct EndPlan {
    SlotColors Color = SlotColors::Red;
    float X = 0, Y = 0;
};

struct LevelPlan {
    std::string Name;
    LevelKind Kind = LevelKind::Car;
    int GainedScore = 0;
    std::vector<EndPlan> Ends;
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

// Same-colour pairs the ends can make (two ends a pair, each end once).
int JoinablePairs(const std::vector<EndPlan>& ends);

LevelParseResult ParseLevel(std::string_view text, std::string_view source);
LevelParseResult LoadLevelFile(const std::string& path);
// Every file that loads, in order; an empty list is an error.
LevelListResult LoadLevelList(const std::vector<std::string>& paths);

const std::vector<std::string>& LevelFiles();
// The loaded levels; a file that fails is logged and left out.
const std::vector<LevelPlan>& Levels();

} // namespace heist::content::cableconnection
