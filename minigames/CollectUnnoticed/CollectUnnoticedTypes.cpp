/*
 * Makes the minigame's five component classes known to the type registry by name, giving the base
 * class for the minigame and the item.
 */
#include "minigames/CollectUnnoticed/CollectUnnoticedTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Gameplay.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Item.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Level.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Owner.h"

void RegisterCollectUnnoticedTypes() {
    using engine::TypeRegistry;
    // The first name registered below stands for the whole set: if it is found, the rest were
    // registered in the same call, so nothing is added twice.
    if (TypeRegistry::FindType("CollectUnnoticed_Minigame")) return;
    TypeRegistry::Register<CollectUnnoticed_Minigame>("CollectUnnoticed_Minigame")
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<CollectUnnoticed_Gameplay>("CollectUnnoticed_Gameplay");
    TypeRegistry::Register<CollectUnnoticed_Level>("CollectUnnoticed_Level");
    TypeRegistry::Register<CollectUnnoticed_Owner>("CollectUnnoticed_Owner");
    TypeRegistry::Register<CollectUnnoticed_Item>("CollectUnnoticed_Item").Base<PlayerInputBase>();
}
