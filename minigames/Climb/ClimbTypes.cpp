/*
 * Makes Climb's components known to the type registry by name, with one check for the whole set
 * and another for the coin type it borrows from ThiefRunner.
 */
#include "minigames/Climb/ClimbTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/Climb/Climb_Gameplay.h"
#include "minigames/Climb/Climb_Holder.h"
#include "minigames/Climb/Climb_Level.h"
#include "minigames/Climb/Climb_Minigame.h"
#include "minigames/Climb/Climb_Thief.h"
#include "minigames/Climb/Climb_TriggerZone.h"
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"

void RegisterClimbTypes() {
    using engine::TypeRegistry;
    // Climb_Minigame is registered first, so its presence means this ran before.
    if (TypeRegistry::FindType("Climb_Minigame")) return;
    TypeRegistry::Register<Climb_Minigame>("Climb_Minigame")
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("WinGame", &Climb_Minigame::WinGame)
        .Method("FailGame", &Climb_Minigame::FailGame);
    TypeRegistry::Register<Climb_Gameplay>("Climb_Gameplay");
    TypeRegistry::Register<Climb_Level>("Climb_Level");
    TypeRegistry::Register<Climb_Holder>("Climb_Holder");
    TypeRegistry::Register<Climb_Thief>("Climb_Thief");
    TypeRegistry::Register<Climb_TriggerZone>("Climb_TriggerZone");
    // The coin class lives in another minigame's folder and may have been registered separately,
    // which the check at the top would not show.
    if (!TypeRegistry::FindType("ThiefRunner_Collectibles"))
        TypeRegistry::Register<ThiefRunner_Collectibles>("ThiefRunner_Collectibles");
}
