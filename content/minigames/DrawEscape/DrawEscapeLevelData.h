#pragma once
// DrawEscape's level data: a JSON file per level, checked at load. Every
// position is (x, z) on the floor of its stage, in metres from the room's
// centre; x runs right, z towards the room's door in the far wall.
//
//   {"name": "Key and door",
//    "stages": [{
//       "size": [8, 11],                  room width (5..9) and depth (6..12)
//       "thief": [0, -4],                 first stage only: where he starts
//       "door": {"x": 0, "animated": false},
//       "key": [2.5, 1],                  optional; "keyAnimated": true plays "Collect"
//       "outfits": [{"kind": "PoliceOutfit", "at": [-3, 0]}],
//       "checkpoints": [{"kind": "CheckpointLeft", "at": [-2, 2]}],
//       "stealables": [[1, 1]],
//       "obstacles": [{"at": [0, 0], "size": [2, 1]}],      touching one while drawing sends him back
//       "police": [{"at": [-2, 3], "facing": 180, "status": "Idle|Sleeping|Patrolling",
//                   "patrol": [[-2, 3], [2, 3]], "holdsDoor": false, "radar": 3.5}],
//       "nodeSpacing": 1.0}],
//    "solution": [{"stage": 0, "stroke": [[0, -4], [2.5, 1], [0, 5]], "wait": 1.0, "speed": 5}],
//    "losing": [{"stage": 0, "stroke": [[0, -4], [-2, 2]]}]}
//
// The solution is a player's winning drawings in order (several per stage
// where the rules ask for it); "losing" draws the thief into a radar.
// Parsing never throws: bad data gives the list of what is wrong (file,
// JSON path, reason) and no level.
#include "engine/math/Vector2.h"
#include "minigames/DrawEscape/DrawEscapeEnums.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heist::content::drawescape {

namespace DE = MiniGame::DrawEscape_Minigame::DrawEscape_Scripts;

struct PickupPlan {
    DE::Collectable Kind = DE::Collectable::Key;
    engine::Vector2 At;
};

struct ObstaclePlan {
    engine::Vector2 At;
    engine::Vector2 Size{1, 1};
};

struct PolicePlan {
    engine::Vector2 At;
    // Degrees about up: 0 looks towards the door, 180 back at the thief's start.
    float Facing = 180.0f;
    DE::StartStatus Status = DE::StartStatus::Idle;
    std::vector<engine::Vector2> Patrol;
    bool HoldsDoor = false;
    // Length of the radar cone.
    float Radar = 3.5f;
};

struct StagePlan {
    engine::Vector2 Size{8, 11};
    std::optional<engine::Vector2> ThiefStart;
    float DoorX = 0.0f;
    bool DoorAnimated = false;
    std::optional<engine::Vector2> Key;
    bool KeyAnimated = false;
    std::vector<PickupPlan> Outfits;
    std::vector<PickupPlan> Checkpoints;
    std::vector<engine::Vector2> Stealables;
    std::vector<ObstaclePlan> Obstacles;
    std::vector<PolicePlan> Police;
    float NodeSpacing = 1.0f;

    float HalfWidth() const { return Size.x * 0.5f; }
    float HalfDepth() const { return Size.y * 0.5f; }
};

struct StrokePlan {
    int Stage = 0;
    std::vector<engine::Vector2> Points;
    // Game seconds a player waits, once drawing is possible, before this stroke.
    float Wait = 0.0f;
    // Metres of floor a second of real time.
    float Speed = 5.0f;
};

struct LevelPlan {
    std::string Name;
    std::vector<StagePlan> Stages;
    std::vector<StrokePlan> Solution;
    std::vector<StrokePlan> Losing;
};

struct LevelParseResult {
    std::optional<LevelPlan> Level;
    std::vector<std::string> Errors;
    bool Ok() const { return Level.has_value(); }
};

// Limits the rooms are checked against (the camera frames rooms up to this size).
inline constexpr float MinRoomWidth = 5.0f, MaxRoomWidth = 9.0f;
inline constexpr float MinRoomDepth = 6.0f, MaxRoomDepth = 12.0f;
// Things stand at least this far inside the walls.
inline constexpr float WallMargin = 0.5f;
inline constexpr float DoorWidth = 1.6f;

// source names the file in errors.
LevelParseResult ParseLevel(std::string_view text, std::string_view source);
LevelParseResult LoadLevelFile(const std::string& path);

// The rules a level must keep to be winnable: every door has a key on its
// stage or an earlier one, patrolling police have patrol points, and the
// solution draws on every stage. Empty when the level keeps them.
std::vector<std::string> CheckPlayable(const LevelPlan& level, std::string_view source);

} // namespace heist::content::drawescape
