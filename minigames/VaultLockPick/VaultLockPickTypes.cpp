/*
 * Registers the minigame's component types with the engine's type registry, under names that spell
 * out their namespace with dots.
 */
#include "minigames/VaultLockPick/VaultLockPickTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/VaultLockPick/TurnableVaultLockBehaviour.h"
#include "minigames/VaultLockPick/VaultLockLevelManager.h"
#include "minigames/VaultLockPick/VaultLockNumberIndicator.h"
#include "minigames/VaultLockPick/VaultLockPickInputManager.h"
#include "minigames/VaultLockPick/VaultLockPickMinigameManager.h"

#include <string>

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

namespace {
// The prefix is a literal, so it does not follow if the C++ namespace is renamed.
std::string Named(const char* type) {
    return std::string("MiniGame.VaultLockPick_Minigame.VaultLockPick_Scripts.") + type;
}
} // namespace

void RegisterVaultLockPickTypes() {
    using engine::TypeRegistry;
    // The first type stands for the whole set: once its name is known, nothing below is registered
    // again. Keep further registrations below this check, or a second call would repeat them.
    if (TypeRegistry::FindType(Named("VaultLockPickMinigameManager"))) return;
    TypeRegistry::Register<VaultLockPickMinigameManager>(Named("VaultLockPickMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<VaultLockPickInputManager>(Named("VaultLockPickInputManager"))
        .Base<PlayerInputBase>();
    TypeRegistry::Register<VaultLockLevelManager>(Named("VaultLockLevelManager"));
    TypeRegistry::Register<TurnableVaultLockBehaviour>(Named("TurnableVaultLockBehaviour"));
    TypeRegistry::Register<VaultLockNumberIndicator>(Named("VaultLockNumberIndicator"));
}

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
