/*
 * Makes the Getaway components known to the type registry, each under a dotted full name, together
 * with the methods that data may call by name. Registration happens in one pass behind a guard, so
 * a second call changes nothing. The names are plain strings: bound events in templates look
 * methods up by them, so renaming one here breaks bindings that still use the old name.
 */
#include "minigames/Getaway/GetawayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/Getaway/AnimationParentAnimatorEvents.h"
#include "minigames/Getaway/CarAeroController.h"
#include "minigames/Getaway/GetawayController.h"
#include "minigames/Getaway/GetawayLevel.h"
#include "minigames/Getaway/GetawayMiniGameManager.h"
#include "minigames/Getaway/ObstacleDispose.h"
#include "minigames/Getaway/PlayerController.h"
#include "minigames/Getaway/PlayerTriggerEventActivator.h"
#include "minigames/Getaway/PoliceController.h"
#include "minigames/Getaway/Skidmark.h"
#include "minigames/Getaway/SkidmarkTrailController.h"
#include "minigames/Getaway/TrafficCar.h"
#include "minigames/Getaway/TriggerMarkers.h"

#include <string>

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

namespace {
// Uses dots where C++ has double colons: "TrafficCar" becomes
// "MiniGame.Getaway_Minigame.Getaway_Scripts.TrafficCar".
std::string Named(const char* type) {
    return std::string("MiniGame.Getaway_Minigame.Getaway_Scripts.") + type;
}
} // namespace

void RegisterGetawayTypes() {
    using engine::TypeRegistry;
    // This one name stands for the whole set: if it is found, everything below is taken as
    // registered. It must stay among the names registered here, or the guard would no longer stop
    // a repeat.
    if (TypeRegistry::FindType(Named("GetawayController"))) return;
    // The base is named here as well, since the registry is told of the inheritance explicitly.
    TypeRegistry::Register<GetawayMiniGameManager>(Named("GetawayMiniGameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    // Both methods take no arguments and guard themselves with _outcome, so bound events may call
    // them repeatedly. StartAnimationEnded is given only its getter here.
    TypeRegistry::Register<GetawayController>(Named("GetawayController"))
        .Method("FinishMiniGame", &GetawayController::FinishMiniGame)
        .Method("OnCrash", &GetawayController::OnCrash)
        .Property("StartAnimationEnded", &GetawayController::StartAnimationEnded);
    TypeRegistry::Register<GetawayLevel>(Named("GetawayLevel"))
        .Method("StartTheLevel", &GetawayLevel::StartTheLevel)
        .Method("StopTheLevel", &GetawayLevel::StopTheLevel);
    TypeRegistry::Register<TrafficCar>(Named("TrafficCar"))
        .Method("OnCrash", &TrafficCar::OnCrash)
        .Method("OnPoliceCrash", &TrafficCar::OnPoliceCrash)
        .Method("Turn", &TrafficCar::Turn)
        .Method("Movement_Start", &TrafficCar::Movement_Start)
        .Method("Movement_Stop", &TrafficCar::Movement_Stop);
    // This relay and the three markers after it list no methods. The relay recognises the markers
    // by component type, and a binding aimed at a method of one of them would fail the relay's
    // lookup.
    TypeRegistry::Register<PlayerTriggerEventActivator>(Named("PlayerTriggerEventActivator"));
    TypeRegistry::Register<PlayerTrigger>(Named("PlayerTrigger"));
    TypeRegistry::Register<PoliceTrigger>(Named("PoliceTrigger"));
    TypeRegistry::Register<CarTurnTrigger>(Named("CarTurnTrigger"));
    // The shared constant keeps the registered name equal to the one the animation event is
    // expected to carry.
    TypeRegistry::Register<AnimationParentAnimatorEvents>(Named("AnimationParentAnimatorEvents"))
        .Method(AnimationParentAnimatorEvents::EventName,
                &AnimationParentAnimatorEvents::EndOfStartAnimationEvent);
    TypeRegistry::Register<ObstacleDispose>(Named("ObstacleDispose"))
        .Method("Dispose", &ObstacleDispose::Dispose);
    // The car, its body roll and the police expose no methods by name; their callers use direct
    // C++ calls. A template binding to one of them would need a Method entry here first.
    TypeRegistry::Register<PlayerController>(Named("PlayerController"));
    TypeRegistry::Register<CarAeroController>(Named("CarAeroController"));
    TypeRegistry::Register<PoliceController>(Named("PoliceController"));
    // The third method is registered through the class's own constant, so the name is spelled in
    // one place.
    TypeRegistry::Register<SkidmarkTrailController>(Named("SkidmarkTrailController"))
        .Method("NewSkidmark", &SkidmarkTrailController::NewSkidmark)
        .Method("ReleaseSkidmark", &SkidmarkTrailController::ReleaseSkidmark)
        .Method(SkidmarkTrailController::ReleaseInvokeName,
                &SkidmarkTrailController::ReleaseInvokeReleaseSkidmark);
    TypeRegistry::Register<Skidmark>(Named("Skidmark")).Method("Release", &Skidmark::Release);
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
