/*
 * Puts the minigame's four components into the engine's type registry, so that they can be found
 * by their full dotted names. The manager also gets its base class and three methods, which can
 * then be called by name. One call does it all, and a repeat leaves after a single lookup.
 */
#include "minigames/RadioFixer/RadioFixerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/RadioFixer/RadioController.h"
#include "minigames/RadioFixer/RadioFixerInputManager.h"
#include "minigames/RadioFixer/RadioFixerMinigameManager.h"
#include "minigames/RadioFixer/RadioWaveBehaviour.h"

#include <string>

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

namespace {
constexpr const char* Prefix = "MiniGame.SpectrumFixer_Minigame.SpectrumFixer_Scripts.";
std::string Named(const char* type) {
    return std::string(Prefix) + type;
}
} // namespace

void RegisterSpectrumFixerTypes() {
    using engine::TypeRegistry;
    // The manager is registered first, so finding its name means an earlier call already ran.
    if (TypeRegistry::FindType(Named("SpectrumFixerMinigameManager"))) return;
    TypeRegistry::Register<SpectrumFixerMinigameManager>(Named("SpectrumFixerMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("IntroAnimationEnd", &SpectrumFixerMinigameManager::IntroAnimationEnd)
        .Method("FinishGame", &SpectrumFixerMinigameManager::FinishGame)
        .Method("Score", &SpectrumFixerMinigameManager::Score);
    TypeRegistry::Register<SpectrumBehaviour>(Named("SpectrumBehaviour"));
    TypeRegistry::Register<RadioController>(Named("RadioController"));
    TypeRegistry::Register<SpectrumFixerInputManager>(Named("SpectrumFixerInputManager"))
        .Base<PlayerInputBase>();
}

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
