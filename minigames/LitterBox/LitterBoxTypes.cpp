/*
 * Registers the LitterBox components once, keyed by dotted names. The manager's entry tells
 * whether the set is already there, while the shared input is checked separately, since its
 * presence says nothing about the others.
 */
#include "minigames/LitterBox/LitterBoxTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/LitterBox/LitterBoxInputManager.h"
#include "minigames/LitterBox/LitterBoxLevelManager.h"
#include "minigames/LitterBox/LitterBoxMinigameManager.h"
#include "minigames/LitterBox/LitterSandBox.h"
#include "minigames/LitterBox/PoopScoopController.h"

#include <string>

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

namespace {
// Adds the namespace path that every key here shares: "LitterSandBox" becomes
// "MiniGame.LitterBox_Minigame.LitterBox_Scripts.LitterSandBox".
std::string Named(const char* type) {
    return std::string("MiniGame.LitterBox_Minigame.LitterBox_Scripts.") + type;
}
} // namespace

void RegisterLitterBoxTypes() {
    using engine::TypeRegistry;
    // The manager is the marker, not the input: the input may already be registered by SpyDart,
    // and testing that would skip LitterBox's own types.
    if (TypeRegistry::FindType(Named("LitterBoxMinigameManager"))) return;
    TypeRegistry::Register<LitterBoxMinigameManager>(Named("LitterBoxMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("Score", &LitterBoxMinigameManager::Score);
    TypeRegistry::Register<LitterBoxLevelManager>(Named("LitterBoxLevelManager"))
        .Method("OnAnimationEnd", &LitterBoxLevelManager::OnAnimationEnd);
    // Animate takes a bool, so the clip's event has to supply one: true fires the Open trigger,
    // false fires Close.
    TypeRegistry::Register<PoopScoopController>(Named("PoopScoopController"))
        .Method("Animate", &PoopScoopController::Animate);
    TypeRegistry::Register<LitterSandBox>(Named("LitterSandBox"));
    // SpyDart registers the shared input too: whichever comes first.
    if (!TypeRegistry::FindType(Named("LitterBoxInputManager")))
        TypeRegistry::Register<LitterBoxInputManager>(Named("LitterBoxInputManager")).Base<PlayerInputBase>();
}

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
