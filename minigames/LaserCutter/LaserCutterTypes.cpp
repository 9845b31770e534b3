/*
 * Enters the LaserCutter components in the type registry under dotted names, so they can be found
 * by string. One entry serves as the marker for the whole set: if it is there, nothing else is
 * touched.
 */
#include "minigames/LaserCutter/LaserCutterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/LaserCutter/ClipperActivator.h"
#include "minigames/LaserCutter/ClipperController.h"
#include "minigames/LaserCutter/ClipperTrigger.h"
#include "minigames/LaserCutter/LaserBehaviour.h"
#include "minigames/LaserCutter/LaserCutterController.h"
#include "minigames/LaserCutter/LaserCutterLevel.h"
#include "minigames/LaserCutter/LaserCutterMiniGameManager.h"
#include "minigames/LaserCutter/PlumperExitAnimatorEvent.h"

#include <string>

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

namespace {
// Lookup and registration both build their keys here, so they always agree: "ClipperTrigger"
// becomes "MiniGame.LaserCutter_Minigame.LaserCutter_Scripts.ClipperTrigger".
std::string Named(const char* type) {
    return std::string("MiniGame.LaserCutter_Minigame.LaserCutter_Scripts.") + type;
}
} // namespace

void RegisterLaserCutterTypes() {
    using engine::TypeRegistry;
    // Tests the type that is registered first below, so that entry must stay in this function for
    // the guard to work.
    if (TypeRegistry::FindType(Named("PlumperExitAnimatorEvent"))) return;
    // The method string is what the exit clip looks up, so it has to stay "ExitEvent" even if the
    // C++ method is renamed.
    TypeRegistry::Register<PlumperExitAnimatorEvent>(Named("PlumperExitAnimatorEvent"))
        .Method("ExitEvent", &PlumperExitAnimatorEvent::ExitEvent);
    TypeRegistry::Register<LaserCutterMiniGameManager>(Named("LaserCutterMiniGameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<LaserCutterController>(Named("LaserCutterController"));
    TypeRegistry::Register<LaserCutterLevel>(Named("LaserCutterLevel"));
    TypeRegistry::Register<ClipperController>(Named("ClipperController"));
    TypeRegistry::Register<LaserBehaviour>(Named("LaserBehaviour"));
    TypeRegistry::Register<ClipperActivator>(Named("ClipperActivator"));
    TypeRegistry::Register<ClipperTrigger>(Named("ClipperTrigger"));
}

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
