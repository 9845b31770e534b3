/*
 * Fills the type registry with the components of this minigame, each under a dotted name made of
 * its C++ namespace and class. Two small helpers build the names, and one guarded function does
 * all the registering. Methods are listed just where something calls them by name, here the
 * intro's animation events.
 */
#include "minigames/CollectGarbage/CollectGarbageTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/CollectGarbage/CollectDiamondsCameraAnimatorController.h"
#include "minigames/CollectGarbage/CollectDiamondsThiefBehaviour.h"
#include "minigames/CollectGarbage/CollectLeavesBaseMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"
#include "minigames/CollectGarbage/CollectLeavesMiniGameManager.h"
#include "minigames/CollectGarbage/Collectibles.h"
#include "minigames/CollectGarbage/LeafBlowerMagnet.h"

#include <string>

namespace CollectGarbage {

namespace {
// Diamonds("Collectibles") gives
// "MiniGame.CollectDiamonds_Minigame.CollectDiamonds_Scripts.Collectibles".
std::string Diamonds(const char* type) {
    return std::string("MiniGame.CollectDiamonds_Minigame.CollectDiamonds_Scripts.") + type;
}
// Garbage("LeafBlowerMagnet") gives "CollectGarbage.LeafBlowerMagnet".
std::string Garbage(const char* type) {
    return std::string("CollectGarbage.") + type;
}
} // namespace

void RegisterCollectGarbageTypes() {
    using engine::TypeRegistry;
    using namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts;
    // One type stands for the whole list: if the manager is registered, the rest is taken to be so
    // too. Keep its registration in this function, or a second call would register everything
    // again.
    if (TypeRegistry::FindType(Garbage("CollectLeavesMiniGameManager"))) return;
    // The base is recorded so that the registry knows this type as a MiniGameManager.
    TypeRegistry::Register<CollectLeavesMiniGameManager>(Garbage("CollectLeavesMiniGameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<CollectLeavesBroomMover>(Garbage("CollectLeavesBroomMover"));
    TypeRegistry::Register<CollectLeavesBaseMagnet>(Garbage("CollectLeavesBaseMagnet"));
    TypeRegistry::Register<CollectLeavesBroomMagnet>(Garbage("CollectLeavesBroomMagnet"));
    TypeRegistry::Register<LeafBlowerMagnet>(Garbage("LeafBlowerMagnet"));
    // Collectibles lives in the CollectDiamonds namespace although the CollectGarbage code uses
    // it, hence the other prefix.
    TypeRegistry::Register<Collectibles>(Diamonds("Collectibles"));
    // StartAnim and Tapped are called directly from C++ and need no entry; CameraStart is reached
    // from the clip by this exact string.
    TypeRegistry::Register<CollectDiamondsThiefBehaviour>(Diamonds("CollectDiamondsThiefBehaviour"))
        .Method("CameraStart", &CollectDiamondsThiefBehaviour::CameraStart);
    // Both strings are looked up by name at run time, so a rename of either method must keep them
    // in step with the clip's events.
    TypeRegistry::Register<CollectDiamondsCameraAnimatorController>(
        Diamonds("CollectDiamondsCameraAnimatorController"))
        .Method("HandleActivations", &CollectDiamondsCameraAnimatorController::HandleActivations)
        .Method("ActivateDragInput", &CollectDiamondsCameraAnimatorController::ActivateDragInput);
}

} // namespace CollectGarbage
