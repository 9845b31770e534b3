#pragma once
// One minigame's levels alone, under the minigame test harness (no
// GameManager: no micro games, keys or second chance). When a level ends,
// the next one of the list is loaded; the list wraps.
#include "engine/core/Template.h"
#include "game/Managers/MiniGameTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace heist::content {

inline constexpr const char* MiniGameSceneName = "MiniGame";

struct MiniGameRun {
    Managers::MiniGameTypes Kind{};
    // Played instead of the kind's template when set (a minigame of no kind).
    engine::Template Template;
    std::vector<int> Levels; // minigame level indexes, played in order
    // (minigame level index, won) at each level end.
    std::function<void(int, bool)> OnLevelEnd;
};

// Sets up the run and registers its scene; load MiniGameSceneName to start.
void PrepareMiniGameRun(MiniGameRun run);
// The levels the built-in records give the kind (level 0 when none).
std::vector<int> LevelsOfKind(Managers::MiniGameTypes kind);

} // namespace heist::content
