#pragma once
// Climb's templates from primitives: the minigame ("MiniGame.Climb": manager,
// gameplay, camera rig, touch canvas with the joystick, the thief) and one
// level template per level file: its beams with their tip zones, the coins,
// the live wire bound to FailGame and the goal at the last hang point bound
// to WinGame. A level binds its zones to the minigame that builds it.
#include "content/minigames/Climb/ClimbLevelData.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

namespace heist::content::climb {

inline constexpr const char* MiniGameName = "Climb";
inline constexpr const char* MiniGameTemplateName = "MiniGame.Climb";
inline constexpr float SpeedMagnitude = 1.5f;
// Past this drop below the hang point the thief's sensor ends (his feet).
inline constexpr float SensorHeight = 1.9f;
inline constexpr float SensorWidth = 0.24f;
// How far the wire's zone reaches in from the far end: past the tip zone, so he touches it first.
inline constexpr float WireReach = 0.45f;

const std::vector<std::string>& LevelFiles();
// The levels that loaded, in order; a file that does not is logged and left out.
const std::vector<ClimbPlan>& Levels();

engine::Template MakeLevelTemplate(const ClimbPlan& plan, int index);
engine::Template MakeMiniGameTemplate(const std::vector<ClimbPlan>& plans);

} // namespace heist::content::climb
