/*
 * Enters the minigame's component classes in the engine's type registry, each under a string equal
 * to its class name.
 */
#include "minigames/ThiefRunner/ThiefRunnerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_InputController.h"
#include "minigames/ThiefRunner/ThiefRunner_Interaction.h"
#include "minigames/ThiefRunner/ThiefRunner_Level.h"
#include "minigames/ThiefRunner/ThiefRunner_Manager.h"
#include "minigames/ThiefRunner/ThiefRunner_PoliceController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

void RegisterThiefRunnerTypes() {
    using engine::TypeRegistry;
    // The manager is registered first, so its name stands for the whole set: once it is found, an
    // earlier call has run and the function leaves without registering anything twice. Dropping or
    // renaming that entry means changing this check with it.
    if (TypeRegistry::FindType("ThiefRunner_Manager")) return;
    // The manager is the one type here that also declares its base, the minigame manager class;
    // the others are registered by name alone.
    TypeRegistry::Register<ThiefRunner_Manager>("ThiefRunner_Manager")
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<ThiefRunner_Gameplay>("ThiefRunner_Gameplay");
    TypeRegistry::Register<ThiefRunner_Level>("ThiefRunner_Level");
    TypeRegistry::Register<ThiefRunner_ThiefController>("ThiefRunner_ThiefController");
    TypeRegistry::Register<ThiefRunner_ThiefMovement>("ThiefRunner_ThiefMovement");
    TypeRegistry::Register<ThiefRunner_InputController>("ThiefRunner_InputController");
    TypeRegistry::Register<ThiefRunner_Interaction>("ThiefRunner_Interaction");
    TypeRegistry::Register<ThiefRunner_PoliceController>("ThiefRunner_PoliceController");
    TypeRegistry::Register<ThiefRunner_Collectibles>("ThiefRunner_Collectibles");
}
