/*
 * Registers the data set's components and then the diamond set's, which derive from them, under
 * their plain class names. Both sets go in together in one call, and the first name registered
 * tells later calls that the work is done.
 */
#include "minigames/StealData/StealDataTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/StealData/StealDataVesk_Bar.h"
#include "minigames/StealData/StealDataVesk_Diamond.h"
#include "minigames/StealData/StealDataVesk_Gameplay.h"
#include "minigames/StealData/StealDataVesk_Level.h"
#include "minigames/StealData/StealDataVesk_Minigame.h"
#include "minigames/StealData/StealDataVesk_Owner.h"
#include "minigames/StealData/StealDataVesk_Thief.h"
#include "minigames/StealData/StealData_InputController.h"

void RegisterStealDataTypes() {
    using engine::TypeRegistry;
    // Checks a single name for all the types below, so a repeated call adds nothing. A type
    // registered ahead of this line would be registered again on every call.
    if (TypeRegistry::FindType("StealData_Minigame")) return;
    TypeRegistry::Register<StealData_Minigame>("StealData_Minigame")
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<StealData_Gameplay>("StealData_Gameplay");
    TypeRegistry::Register<StealData_Level>("StealData_Level");
    TypeRegistry::Register<StealData_Owner>("StealData_Owner");
    TypeRegistry::Register<StealData_Thief>("StealData_Thief");
    TypeRegistry::Register<StealData_Bar>("StealData_Bar");
    // Both sets share this input type; it has no diamond counterpart below.
    TypeRegistry::Register<StealData_InputController>("StealData_InputController").Base<PlayerInputBase>();
    // Each of these names its data set class as base, and that base is registered above, so keep
    // the two groups in this order.
    TypeRegistry::Register<StealDataVesk_Minigame>("StealDataVesk_Minigame").Base<StealData_Minigame>();
    TypeRegistry::Register<StealDataVesk_Gameplay>("StealDataVesk_Gameplay").Base<StealData_Gameplay>();
    TypeRegistry::Register<StealDataVesk_Level>("StealDataVesk_Level").Base<StealData_Level>();
    TypeRegistry::Register<StealDataVesk_Owner>("StealDataVesk_Owner").Base<StealData_Owner>();
    TypeRegistry::Register<StealDataVesk_Thief>("StealDataVesk_Thief").Base<StealData_Thief>();
    TypeRegistry::Register<StealDataVesk_Bar>("StealDataVesk_Bar").Base<StealData_Bar>();
    // The diamond has no data set class to derive from, so no base is named.
    TypeRegistry::Register<StealDataVesk_Diamond>("StealDataVesk_Diamond");
}
