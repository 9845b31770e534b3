/*
 * Puts the minigame's components in the type registry under dotted full names. The three methods
 * bound to the manager are the ones animation events call by name, so their strings must match
 * those used in the animations.
 */
#include "minigames/TurnOffElectricity/TurnOffElectricityTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/TurnOffElectricity/DraggableNumber.h"
#include "minigames/TurnOffElectricity/SlotBehaviour.h"
#include "minigames/TurnOffElectricity/SlotManager.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityMinigameManager.h"
#include "minigames/TurnOffElectricity/VoltNumber.h"
#include "minigames/TurnOffElectricity/VoltNumberManager.h"

#include <string>

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

namespace {
constexpr const char* Prefix = "MiniGame.TurnOffElectricity_Minigame.TurnOffElectricity_Scripts.";
// The prefix carries its own final dot, so "SlotManager" becomes
// "MiniGame.TurnOffElectricity_Minigame.TurnOffElectricity_Scripts.SlotManager".
std::string Named(const char* type) {
    return std::string(Prefix) + type;
}
} // namespace

void RegisterTurnOffElectricityTypes() {
    using engine::TypeRegistry;
    // One type stands for the whole set, which is registered in one go: once it is found, a
    // repeated call registers nothing.
    if (TypeRegistry::FindType(Named("TurnOffElectricityMinigameManager"))) return;
    TypeRegistry::Register<TurnOffElectricityMinigameManager>(Named("TurnOffElectricityMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("IntroAnimationEnd", &TurnOffElectricityMinigameManager::IntroAnimationEnd)
        .Method("DisableAnimator", &TurnOffElectricityMinigameManager::DisableAnimator)
        .Method("FinishGame", &TurnOffElectricityMinigameManager::FinishGame);
    TypeRegistry::Register<VoltNumberManager>(Named("VoltNumberManager"));
    TypeRegistry::Register<SlotManager>(Named("SlotManager"));
    TypeRegistry::Register<SlotBehaviour>(Named("SlotBehaviour"));
    TypeRegistry::Register<DraggableNumber>(Named("DraggableNumber"));
    TypeRegistry::Register<VoltNumber>(Named("VoltNumber"));
}

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
