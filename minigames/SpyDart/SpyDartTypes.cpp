/*
 * Makes the SpyDart components known to the type registry by their dotted names. The manager is
 * registered first and doubles as the marker that the set is done, while the input type borrowed
 * from LitterBox has a check of its own.
 */
#include "minigames/SpyDart/SpyDartTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/LitterBox/LitterBoxInputManager.h"
#include "minigames/SpyDart/BoomerangBehaviour.h"
#include "minigames/SpyDart/BoomerangCameraController.h"
#include "minigames/SpyDart/BoomerangController.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"

#include <string>

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

namespace {
// Puts the dotted namespace before a bare class name: "BoomerangController" becomes
// "MiniGame.SpyDart_Minigame.SpyDart_Scripts.BoomerangController".
std::string Named(const char* type) {
    return std::string("MiniGame.SpyDart_Minigame.SpyDart_Scripts.") + type;
}
} // namespace

void RegisterSpyDartTypes() {
    using engine::TypeRegistry;
    // One type stands for the whole SpyDart set, so a second call returns here and registers
    // nothing twice.
    if (TypeRegistry::FindType(Named("SpyDartMinigameManager"))) return;
    // The method strings are what the animation events look up. They don't follow a rename of the
    // C++ methods, and changing a string here cuts off the events that use it.
    TypeRegistry::Register<SpyDartMinigameManager>(Named("SpyDartMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("InitializeController", &SpyDartMinigameManager::InitializeController)
        .Method("Score", &SpyDartMinigameManager::Score);
    TypeRegistry::Register<BoomerangController>(Named("BoomerangController"));
    TypeRegistry::Register<BoomerangBehaviour>(Named("BoomerangBehaviour"));
    TypeRegistry::Register<BoomerangCameraController>(Named("BoomerangCameraController"));
    using LitterBox_Minigame::LitterBox_Scripts::LitterBoxInputManager;
    // This type belongs to another minigame, which may have registered it already, so the SpyDart
    // marker above says nothing about it.
    if (!TypeRegistry::FindType("MiniGame.LitterBox_Minigame.LitterBox_Scripts.LitterBoxInputManager"))
        TypeRegistry::Register<LitterBoxInputManager>(
            "MiniGame.LitterBox_Minigame.LitterBox_Scripts.LitterBoxInputManager")
            .Base<PlayerInputBase>();
}

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
