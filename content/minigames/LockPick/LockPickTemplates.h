#pragma once
// The two lock templates, built from primitives and the lock files:
//  - "MiniGame.LockPick": a door with a cutaway pin-tumbler lock seen from
//    the front; pins stand in a row along x, the pick comes in from the left
//    along the keyway (world y 2.1) and raises them;
//  - "MiniGame.WindowLockPick": a window latch seen from the side; its pins
//    lie along the depth axis one above the other, the pick comes in at
//    depth -2.81 and pushes them.
// In both, a pin is set when its far end meets the shear line, and the pick
// object is scaled so that its tip keeps touching the pin it moves.
#include "content/minigames/LockPick/LockPickLockData.h"
#include "engine/core/Template.h"

#include <optional>
#include <string>
#include <vector>

namespace heist::content::lockpick {

inline constexpr const char* LockPickTemplateName = "MiniGame.LockPick";
inline constexpr const char* WindowLockPickTemplateName = "MiniGame.WindowLockPick";
// LockPick's levels differ by their intro (one "Intro_<k>" each); the window's intro takes no index.
inline constexpr int LockPickLevelCount = 4;
inline constexpr int WindowLockPickLevelCount = 2;

inline constexpr const char* PinTumblerLockFile = "minigames/LockPick/levels/LockPick.json";
inline constexpr const char* WindowLatchLockFile = "minigames/LockPick/levels/WindowLockPick.json";

// The lock files as loaded; none (logged) when a file is missing or bad.
const std::optional<LockPlan>& PinTumblerLock();
const std::optional<LockPlan>& WindowLatchLock();

engine::Template MakeLockPickTemplate(const LockPlan& lock);
engine::Template MakeWindowLockPickTemplate(const LockPlan& lock);

} // namespace heist::content::lockpick
