#pragma once
// DotSync's level data: a JSON file per level, checked at load. Positions
// are (x, y) on the flat board in world units from its centre; x runs
// right, y up the board (away from the player once it is tilted).
//
//   {"name": "First crossing",
//    "tilt": 30,                                   degrees the board leans back (0..60)
//    "slots": [
//      {"id": "L", "at": [-1, -0.25], "dot": "Red",                     the dot that starts here
//       "neighbours": [{"way": "Right", "to": "R"}]},
//      {"id": "R", "at": [1, -0.25], "target": "Red", "star": false,
//       "neighbours": [{"way": "Left", "to": "L"}]}],
//    "solution": ["Right", "Up"]}                   the swipes a player wins with
//
// A level needs at least one target: one without would never end. Parsing
// never throws: bad data gives the list of what is wrong (file, JSON path,
// reason) and no level.
#include "engine/math/Vector2.h"
#include "minigames/DotSync/Direction.h"
#include "minigames/DotSync/DotColor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::dotsync {

struct NeighbourPlan {
    DotSync::Direction Way = DotSync::Direction::Default;
    std::string To;
};

struct SlotPlan {
    std::string Id;
    engine::Vector2 At;
    DotSync::DotColor Dot = DotSync::DotColor::None;
    DotSync::DotColor Target = DotSync::DotColor::None;
    bool Star = false;
    std::vector<NeighbourPlan> Neighbours;
};

struct LevelPlan {
    std::string Name;
    float Tilt = 30.0f;
    std::vector<SlotPlan> Slots;
    std::vector<DotSync::Direction> Solution;

    // The slot of an id; -1 when there is none.
    int IndexOf(std::string_view id) const;
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

struct LevelListResult {
    std::vector<LevelPlan> Levels;
    std::vector<std::string> Errors;
    // At least one level loaded; the errors may still name files left out.
    bool Ok() const { return !Levels.empty(); }
};

// Where slots may stand: the camera frames this much of the board on every phone shape.
inline constexpr float BoardHalfWidth = 1.3f;
inline constexpr float BoardHalfHeight = 1.4f;
inline constexpr float MaxTilt = 60.0f;

// source names the file in errors.
LevelParseResult ParseLevel(std::string_view text, std::string_view source);
LevelParseResult LoadLevelFile(const std::string& path);
// Every file that loads, in order; an empty list is an error (the level
// index is taken modulo the count).
LevelListResult LoadLevelList(const std::vector<std::string>& paths);

// Authoring rules our levels keep, beyond what the loader refuses: each
// neighbour relation is authored from both sides (the way back is the
// opposite swipe), and no dot starts on a target of its own colour (that
// target's BallPassed would wait for the dot to move away). Empty when kept.
std::vector<std::string> CheckBothSides(const LevelPlan& level, std::string_view source);
std::vector<std::string> CheckNoDotOnItsOwnTarget(const LevelPlan& level, std::string_view source);

} // namespace heist::content::dotsync
