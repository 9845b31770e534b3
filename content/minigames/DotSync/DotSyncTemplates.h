#pragma once
// DotSync's templates, built from primitives: the minigame ("MiniGame.DotSync":
// manager, assets, camera rig, bag, input canvas), one level template per
// level file, and the dot, line and burst templates the board copies. The
// board stands at the origin in the x-y plane, tilted back by the level's
// tilt; the camera looks at it along +z from in front.
#include "content/minigames/DotSync/DotSyncLevelFile.h"
#include "engine/core/Template.h"

#include <string>
#include <vector>

namespace heist::content::dotsync {

inline constexpr const char* MiniGameTemplateName = "MiniGame.DotSync";
// Where the camera rests, looking along +z at the board.
inline constexpr float CameraDistance = 6.25f;
inline constexpr float CameraHeight = 0.15f;
// Where the bag waits above the board.
inline constexpr float BagHeight = 1.75f;

// The level files, relative to the content folder, in level order.
const std::vector<std::string>& LevelFiles();
// The levels that loaded, in order; a file that does not is logged and left out.
const std::vector<LevelPlan>& Levels();

engine::Template MakeLevelTemplate(const LevelPlan& level, int index);
engine::Template DotTemplate();
engine::Template LineTemplate();
engine::Template BurstTemplate();
// With a level template per entry of `levels`.
engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels);

} // namespace heist::content::dotsync
