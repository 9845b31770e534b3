/*
 * Makes DotSync's component classes known to the engine's type registry under their full names,
 * with base classes where declared.
 */
#include "minigames/DotSync/DotSyncTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/DotSync/Dot.h"
#include "minigames/DotSync/DotSlot.h"
#include "minigames/DotSync/DotSyncAssets.h"
#include "minigames/DotSync/DotSyncInput.h"
#include "minigames/DotSync/DotSyncLevelData.h"
#include "minigames/DotSync/DotSyncMinigame.h"

namespace DotSync {

void RegisterDotSyncTypes() {
    using engine::TypeRegistry;
    // One type stands for the whole set: if it is found, the rest is taken as registered. The name
    // must therefore match the one registered next, or a repeated call would register everything
    // again.
    if (TypeRegistry::FindType("DotSync.DotSyncMinigame")) return;
    TypeRegistry::Register<DotSyncMinigame>("DotSync.DotSyncMinigame")
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<DotSyncInput>("DotSync.DotSyncInput").Base<PlayerInputBase>();
    TypeRegistry::Register<DotSlot>("DotSync.DotSlot");
    TypeRegistry::Register<Dot>("DotSync.Dot");
    TypeRegistry::Register<DotSyncLevelData>("DotSync.DotSyncLevelData");
    TypeRegistry::Register<DotSyncAssets>("DotSync.DotSyncAssets");
}

} // namespace DotSync
