/*
 * Registers the four SpectrumFixer classes with the type registry under dotted full names, so they
 * can be found by string. The manager also gets its base type and three named methods. Running it
 * again has no effect once the manager is registered.
 */
#include "minigames/SpectrumFixer/SpectrumFixerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/SpectrumFixer/RadioController.h"
#include "minigames/SpectrumFixer/SpectrumBehaviour.h"
#include "minigames/SpectrumFixer/SpectrumFixerInputManager.h"
#include "minigames/SpectrumFixer/SpectrumFixerMinigameManager.h"

#include <string>

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

namespace {
// Dotted form of the C++ namespace, ending in a dot so that the type name can follow directly.
// Stored names must match it exactly.
constexpr const char* Prefix = "MiniGame.SpectrumFixer_Minigame.SpectrumFixer_Scripts.";
std::string Named(const char* type) {
    return std::string(Prefix) + type;
}
} // namespace

void RegisterSpectrumFixerTypes() {
    using engine::TypeRegistry;
    // The manager stands for the whole set: if it is found, the other three are skipped as well,
    // so a new type must be registered below this check.
    if (TypeRegistry::FindType(Named("SpectrumFixerMinigameManager"))) return;
    // The strings are separate from the function names, so renaming a function in C++ does not
    // rename its registered method.
    TypeRegistry::Register<SpectrumFixerMinigameManager>(Named("SpectrumFixerMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("IntroAnimationEnd", &SpectrumFixerMinigameManager::IntroAnimationEnd)
        .Method("FinishGame", &SpectrumFixerMinigameManager::FinishGame)
        .Method("Score", &SpectrumFixerMinigameManager::Score);
    TypeRegistry::Register<SpectrumBehaviour>(Named("SpectrumBehaviour"));
    TypeRegistry::Register<RadioController>(Named("RadioController"));
    // The base is named here so that the registry knows this type as a PlayerInputBase.
    TypeRegistry::Register<SpectrumFixerInputManager>(Named("SpectrumFixerInputManager"))
        .Base<PlayerInputBase>();
}

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
