#pragma once
// DrawEscape's templates: the minigame ("MiniGame.DrawEscape": manager,
// camera, input canvas) and one level template per level file, built from
// primitives. Rooms stand one behind the other along +z with a short
// corridor between them; every level's first room is at the origin, where
// the minigame's camera starts.
#include "content/minigames/DrawEscape/DrawEscapeLevelData.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace heist::content::drawescape {

inline constexpr const char* MiniGameTemplateName = "MiniGame.DrawEscape";
inline constexpr float CorridorLength = 3.0f;
// A three-quarter view without perspective: rooms read like a board, and a
// finger's drag moves the line the same everywhere on the floor. The
// camera stands this far back from the centre of a room, looking down.
inline constexpr float CameraPitch = 55.0f;
inline constexpr float CameraDistance = 25.0f;
// Half the view's height: a room of the widest kind fits a portrait screen.
inline constexpr float CameraOrthographicSize = 8.4f;
engine::Vector3 CameraOffset();

// The level files, relative to the content folder, in level order.
const std::vector<std::string>& LevelFiles();
// The levels that loaded, in order; a file that does not is logged and left out.
const std::vector<LevelPlan>& Levels();

// The centre of each room, in the level's space.
std::vector<engine::Vector3> StageOrigins(const LevelPlan& level);
// Where the thief stands when the room begins, in the room's own space.
engine::Vector2 EntryPoint(const LevelPlan& level, int stage);

engine::Template MakeLevelTemplate(const LevelPlan& level, int index);
// With a level template per entry of `levels`.
engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels);

} // namespace heist::content::drawescape
