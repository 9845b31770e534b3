#pragma once
// VaultLockPick's templates, built from primitives: the minigame
// ("MiniGame.VaultLockPick": manager, camera and its end pose, the input
// canvas with the four digit windows) and one level template per level
// file (the vault wall, the round door on its hinge, the dial with its ten
// marks, the handle wheel, four tumblers, the thief and the hint hand with
// the paper that names the code). The door faces the camera along +z.
#include "content/minigames/VaultLockPick/VaultLockPickLevelData.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace heist::content::vaultlockpick {

inline constexpr const char* MiniGameTemplateName = "MiniGame.VaultLockPick";
// The camera's end pose, and where it starts before the 1 s move.
inline const engine::Vector3 CameraEndPosition{0.0f, -0.4f, -12.5f};
inline const engine::Vector3 CameraStartPosition{0.0f, 0.6f, -17.0f};

// The level files, relative to the content folder, in level order.
const std::vector<std::string>& LevelFiles();
// The levels that loaded, in order; a file that does not is logged and left out.
const std::vector<VaultLevelPlan>& Levels();

engine::Template MakeLevelTemplate(const VaultLevelPlan& level, int index);
// With a level template per entry of `levels`.
engine::Template MakeMiniGameTemplate(const std::vector<VaultLevelPlan>& levels);

} // namespace heist::content::vaultlockpick
