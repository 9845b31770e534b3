#pragma once
// The authored level list of the main scene: one record for every level id
// of the built-in level order, bound to the minigame kind of its letter code
// (code n plays kind n - 1) and to the minigame level of its variant letter.
#include "game/Level/LevelData.h"

#include <optional>
#include <vector>

namespace heist::content {

std::vector<GameMechBehaviours::Level::LevelData> BuiltInLevelRecords();
// The kind a level id's letter code stands for; none for AH (no kind).
std::optional<Managers::MiniGameTypes> KindOfLevel(GameMechBehaviours::Level::Enums::LevelIDs id);

} // namespace heist::content
