/*
 * Enters the minigame's eight component types in the type registry, each under a dotted name built
 * by one helper. The manager is entered first and also serves as the mark that the whole set is
 * present.
 */
#include "minigames/MatchAndFlick/MatchAndFlickTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/MatchAndFlick/MatchAndFlickController.h"
#include "minigames/MatchAndFlick/MatchAndFlickMinigameManager.h"
#include "minigames/MatchAndFlick/MatchTrigger.h"
#include "minigames/MatchAndFlick/MissTrigger.h"
#include "minigames/MatchAndFlick/PlayerController.h"
#include "minigames/MatchAndFlick/SplineController.h"
#include "minigames/MatchAndFlick/TargetColorChanger.h"
#include "minigames/MatchAndFlick/TargetTrigger.h"

#include <string>

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

namespace {
// Named("MissTrigger") gives "MiniGame.MatchAndFlick_Minigame.MatchAndFlick_Scripts.MissTrigger",
// with dots where the C++ namespaces have colons. Lookup and registration must both go through it,
// or the names would not match.
std::string Named(const char* type) {
    return std::string("MiniGame.MatchAndFlick_Minigame.MatchAndFlick_Scripts.") + type;
}
} // namespace

void RegisterMatchAndFlickTypes() {
    using engine::TypeRegistry;
    // Only the manager's name is looked up. A type added below is therefore skipped too whenever
    // the manager is already registered.
    if (TypeRegistry::FindType(Named("MatchAndFlickMinigameManager"))) return;
    TypeRegistry::Register<MatchAndFlickMinigameManager>(Named("MatchAndFlickMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<MatchAndFlickController>(Named("MatchAndFlickController"));
    TypeRegistry::Register<PlayerController>(Named("PlayerController"));
    TypeRegistry::Register<SplineController>(Named("SplineController"));
    TypeRegistry::Register<MatchTrigger>(Named("MatchTrigger"));
    TypeRegistry::Register<TargetTrigger>(Named("TargetTrigger"));
    TypeRegistry::Register<MissTrigger>(Named("MissTrigger"));
    TypeRegistry::Register<TargetColorChanger>(Named("TargetColorChanger"));
}

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
