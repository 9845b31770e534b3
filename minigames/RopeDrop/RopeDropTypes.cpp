/*
 * Enters the RopeDrop components in the type registry, each under a namespaced string name, in one
 * guarded pass.
 */
#include "minigames/RopeDrop/RopeDropTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/RopeDrop/RopeDropCamera.h"
#include "minigames/RopeDrop/RopeDropCharacter.h"
#include "minigames/RopeDrop/RopeDropCollision.h"
#include "minigames/RopeDrop/RopeDropInput.h"
#include "minigames/RopeDrop/RopeDropLevelData.h"
#include "minigames/RopeDrop/RopeDropMinigameManager.h"

namespace RopeDrop {

void RegisterRopeDropTypes() {
    using engine::TypeRegistry;
    // The manager stands for the whole set: once it is found, nothing below runs. A type added
    // later belongs after this check, and its string must match the name used for lookups.
    if (TypeRegistry::FindType("RopeDrop.RopeDropMinigameManager")) return;
    TypeRegistry::Register<RopeDropMinigameManager>("RopeDrop.RopeDropMinigameManager")
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<RopeDropLevelData>("RopeDrop.RopeDropLevelData");
    TypeRegistry::Register<RopeDropCharacter>("RopeDrop.RopeDropCharacter");
    TypeRegistry::Register<RopeDropCollision>("RopeDrop.RopeDropCollision");
    TypeRegistry::Register<RopeDropCamera>("RopeDrop.RopeDropCamera");
    TypeRegistry::Register<RopeDropInput>("RopeDrop.RopeDropInput");
}

} // namespace RopeDrop
