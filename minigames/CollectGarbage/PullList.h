#pragma once
// The list of items a broom-side magnet pulls, and its walk on a physics
// step. Both of them pull only on physics steps that fall in every third
// rendered frame. With the distance rule (the broom's), an item that comes
// within PullGap of the magnet is dropped from the list until it leaves the
// trigger and enters again farther out, and so is a kinematic one; without
// it (the leaf blower's), only destroyed items are dropped and kinematic
// ones are skipped.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "minigames/CollectGarbage/MagnetForce.h"

#include <vector>

namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts {
class Collectibles;
}

namespace CollectGarbage {

using MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts::Collectibles;

inline constexpr float PullGap = 2.0f;
inline constexpr int PullFrameInterval = 3;

using PullList = std::vector<engine::Ref<Collectibles>>;

// This physics step falls in a rendered frame that pulls.
bool IsPullFrame();
// Trigger enter: whether the entering item joins the list.
bool JoinsPullList(const Collectibles& item, const engine::Vector3& magnetPosition, bool distanceRule);
void RemoveFromPullList(PullList& list, const Collectibles* item);
// One walk from the first item: drops what the rules drop, pulls the rest.
void WalkPullList(PullList& list, const MagnetSettings& magnet, const engine::Vector3& magnetPosition,
                  bool distanceRule);

} // namespace CollectGarbage
