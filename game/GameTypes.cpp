/*
 * Makes the game flow's classes findable by text name in the engine's type registry.
 * RegisterGameTypes first runs the framework registration and installs the service seams, then
 * registers its own batch unless an earlier call has done so. The names are a contract with
 * whoever looks them up, so they must stay as they are even if a C++ class is renamed.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/CoroutineManager.h"
#include "game/FrameworkTypes.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RateUsManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "game/MiniGames/Template/TemplateMiniGameManager.h"
#include "game/Services/ServiceSeams.h"

namespace heist::game {

void RegisterGameTypes() {
    using engine::TypeRegistry;
    // These two calls stand before the early return, so they run again on every call and must
    // tolerate repetition themselves.
    RegisterFrameworkTypes();
    InstallServiceSeams();
    // One name stands for the whole batch: it is registered just below, so finding it means an
    // earlier call got this far. A registration placed above this line would be repeated on each
    // call.
    if (TypeRegistry::FindType("Managers.MiniGameSystemManager")) return;
    TypeRegistry::Register<GameManager>("GameManager");
    TypeRegistry::Register<Managers::MiniGameSystemManager>("Managers.MiniGameSystemManager")
        .StaticEvent("MiniGameStarted", Managers::MiniGameSystemManager::MiniGameStarted);
    TypeRegistry::Register<Managers::LevelManager>("Managers.LevelManager")
        .StaticEvent("LevelSessionStarted", Managers::LevelManager::LevelSessionStarted);
    // A nested type is joined to its outer type by a plus sign in the registered name, not by a
    // dot.
    TypeRegistry::Register<Managers::LevelManager::SessionData>("Managers.LevelManager+SessionData");
    TypeRegistry::Register<Managers::GameDataManager>("Managers.GameDataManager");
    TypeRegistry::Register<Managers::AssetsManager>("Managers.AssetsManager");
    TypeRegistry::Register<Managers::RateUsManager>("Managers.RateUsManager");
    TypeRegistry::Register<Managers::RewardedKeysManager>("Managers.RewardedKeysManager");
    TypeRegistry::Register<Managers::RewardedObjectManager>("Managers.RewardedObjectManager");
    TypeRegistry::Register<Managers::MicroGameSystemManager>("Managers.MicroGameSystemManager");
    TypeRegistry::Register<CoroutineManager>("CoroutineManager");
    TypeRegistry::Register<GameMechBehaviours::MiniGames::MiniGameManager>(
        "GameMechBehaviours.MiniGames.MiniGameManager");
    // The one type in this function that declares a base, which links it to the MiniGameManager
    // entry registered just before it.
    TypeRegistry::Register<GameMechBehaviours::MiniGames::Template::TemplateMiniGameManager>(
        "GameMechBehaviours.MiniGames.Template.TemplateMiniGameManager")
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<GameMechBehaviours::MiniGames::Template::Manipulator>(
        "GameMechBehaviours.MiniGames.Template.Manipulator");
}

} // namespace heist::game
