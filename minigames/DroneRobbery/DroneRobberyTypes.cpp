/*
 * Makes the components of this game findable by name at run time. One pass registers the manager
 * first and then the others, with the names built by a single helper. Content must have called it
 * before anything looks these types up by name.
 */
#include "minigames/DroneRobbery/DroneRobberyTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/DroneRobbery/AttractableObject.h"
#include "minigames/DroneRobbery/DroneBehaviour.h"
#include "minigames/DroneRobbery/DroneCameraFollower.h"
#include "minigames/DroneRobbery/DroneController.h"
#include "minigames/DroneRobbery/DroneMagnet.h"
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"
#include "minigames/DroneRobbery/DroneRobberyScenario.h"
#include "minigames/DroneRobbery/ExitWindowBehaviour.h"
#include "minigames/DroneRobbery/Rotator.h"

#include <string>

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

namespace {
// Gives the dotted full name: "Rotator" becomes
// "MiniGame.DroneRobbery_Minigame.DroneRobbery_Scripts.Rotator". The names are plain strings, so
// renaming a class does not change them, and a lookup must spell them exactly like this.
std::string Named(const char* type) {
    return std::string("MiniGame.DroneRobbery_Minigame.DroneRobbery_Scripts.") + type;
}
} // namespace

void RegisterDroneRobberyTypes() {
    using engine::TypeRegistry;
    // The manager's entry stands for the whole set, so a repeated call returns here. A new type
    // belongs below this line, along with the others.
    if (TypeRegistry::FindType(Named("DroneRobberyMinigameManager"))) return;
    // The only entry here that declares a base and a method. Score is listed so that an animation
    // event can call it by name.
    TypeRegistry::Register<DroneRobberyMinigameManager>(Named("DroneRobberyMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("Score", &DroneRobberyMinigameManager::Score);
    TypeRegistry::Register<DroneBehaviour>(Named("DroneBehaviour"));
    TypeRegistry::Register<DroneController>(Named("DroneController"));
    TypeRegistry::Register<DroneMagnet>(Named("DroneMagnet"));
    TypeRegistry::Register<AttractableObject>(Named("AttractableObject"));
    TypeRegistry::Register<Rotator>(Named("Rotator"));
    TypeRegistry::Register<DroneRobberyScenario>(Named("DroneRobberyScenario"));
    TypeRegistry::Register<ExitWindowBehaviour>(Named("ExitWindowBehaviour"));
    TypeRegistry::Register<DroneCameraFollower>(Named("DroneCameraFollower"));
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
