/*
 * Enters the cable minigame's classes in the engine's type registry under namespaced strings. The
 * manager and the two numbered levels also name their base class, and the level base exposes two
 * methods that can be looked up by name.
 */
#include "minigames/CableConnection/CableConnectionTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/CableConnection/CableConnectionCanvasInput.h"
#include "minigames/CableConnection/CableConnectionLevel1.h"
#include "minigames/CableConnection/CableConnectionLevel2.h"
#include "minigames/CableConnection/CableConnectionLevelData.h"
#include "minigames/CableConnection/CableConnectionMinigameManager.h"
#include "minigames/CableConnection/HarpSlot.h"
#include "minigames/CableConnection/RopeController.h"

namespace CableConnection {

void RegisterCableConnectionTypes() {
    using engine::TypeRegistry;
    // The manager's entry is the first one made below, so finding it stands for the whole list; a
    // repeat call returns here and adds nothing twice.
    if (TypeRegistry::FindType("CableConnection.CableConnectionMinigameManager")) return;
    TypeRegistry::Register<CableConnectionMinigameManager>("CableConnection.CableConnectionMinigameManager")
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    // The bindable methods are given on this base entry alone; the two levels below name it as
    // their base.
    TypeRegistry::Register<CableConnectionLevelData>("CableConnection.CableConnectionLevelData")
        .Method("FinishFirstPart", &CableConnectionLevelData::FinishFirstPart)
        .Method("FinishAll", &CableConnectionLevelData::FinishAll);
    TypeRegistry::Register<CableConnectionLevel1>("CableConnection.CableConnectionLevel1")
        .Base<CableConnectionLevelData>();
    TypeRegistry::Register<CableConnectionLevel2>("CableConnection.CableConnectionLevel2")
        .Base<CableConnectionLevelData>();
    TypeRegistry::Register<CableConnectionCanvasInput>("CableConnection.CableConnectionCanvasInput");
    TypeRegistry::Register<RopeController>("CableConnection.RopeController");
    TypeRegistry::Register<HarpSlot>("CableConnection.HarpSlot");
}

} // namespace CableConnection
