/*
 * Enters the minigame's eight components in the engine's type registry under dotted full names, so
 * that they can be found by text. The manager's entry doubles as the marker that the set has been
 * registered.
 */
#include "minigames/StealthMaster/StealthMasterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/StealthMaster/StealthCoinBehaviour.h"
#include "minigames/StealthMaster/StealthJoystickView.h"
#include "minigames/StealthMaster/StealthLevelManager.h"
#include "minigames/StealthMaster/StealthMasterInputManager.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"
#include "minigames/StealthMaster/StealthPlayerThiefBehaviour.h"
#include "minigames/StealthMaster/StealthPoliceBehaviour.h"

#include <string>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

namespace {
// "StealthCoinBehaviour" becomes
// MiniGame.StealthMaster_Minigame.StealthMaster_Scripts.StealthCoinBehaviour, the C++ namespace
// path with dots for the double colons.
std::string Named(const char* type) {
    return std::string("MiniGame.StealthMaster_Minigame.StealthMaster_Scripts.") + type;
}
} // namespace

void RegisterStealthMasterTypes() {
    using engine::TypeRegistry;
    // A second call stops here on finding the manager, which is registered first below. The other
    // types are not checked one by one, so a new component belongs after this line with the rest.
    if (TypeRegistry::FindType(Named("StealthMasterMiniGameManager"))) return;
    TypeRegistry::Register<StealthMasterMiniGameManager>(Named("StealthMasterMiniGameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<StealthLevelManager>(Named("StealthLevelManager"));
    TypeRegistry::Register<StealthMasterInputManager>(Named("StealthMasterInputManager"));
    TypeRegistry::Register<StealthCoinBehaviour>(Named("StealthCoinBehaviour"));
    TypeRegistry::Register<StealthPlayerBehaviour>(Named("StealthPlayerBehaviour"));
    TypeRegistry::Register<StealthPlayerThiefBehaviour>(Named("StealthPlayerThiefBehaviour"));
    TypeRegistry::Register<StealthPoliceBehaviour>(Named("StealthPoliceBehaviour"));
    TypeRegistry::Register<StealthJoystickView>(Named("StealthJoystickView"));
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
