/*
 * Enters the showroom's component classes into the engine's type registry, keyed by string, with a
 * base class or a callable method attached where one is declared. Named supplies the common
 * prefix, and one lookup at the top decides whether the batch runs.
 */
#include "minigames/MoneyGun/MoneyGunTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/MoneyGun/MoneyGunCameraFollow.h"
#include "minigames/MoneyGun/MoneyGunController.h"
#include "minigames/MoneyGun/MoneyGunInputManager.h"
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"
#include "minigames/MoneyGun/MoneyParticleSystem.h"
#include "minigames/MoneyGun/UpgradableObject.h"
#include "minigames/MoneyGun/UpgradableObjectManager.h"

#include <string>

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

namespace {
std::string Named(const char* type) {
    return std::string("MiniGame.MoneyGun_Minigame.MoneyGun_Scripts.") + type;
}
} // namespace

void RegisterMoneyGunTypes() {
    using engine::TypeRegistry;
    // The manager's entry stands for the whole batch: once it is found nothing below runs, so it
    // has to stay among the types registered here.
    if (TypeRegistry::FindType(Named("MoneyGunMinigameManager"))) return;
    TypeRegistry::Register<MoneyGunMinigameManager>(Named("MoneyGunMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("Score", &MoneyGunMinigameManager::Score);
    TypeRegistry::Register<MoneyGunController>(Named("MoneyGunController"))
        .Method("Initialize", &MoneyGunController::Initialize);
    TypeRegistry::Register<MoneyGunInputManager>(Named("MoneyGunInputManager")).Base<PlayerInputBase>();
    TypeRegistry::Register<UpgradableObject>(Named("UpgradableObject"));
    TypeRegistry::Register<UpgradableObjectManager>(Named("UpgradableObjectManager"));
    TypeRegistry::Register<MoneyParticleSystem>(Named("MoneyParticleSystem"));
    // Goes in under its bare name, without the Named prefix, so it has to be looked up that way.
    TypeRegistry::Register<MoneyGunCameraFollow>("MoneyGunCameraFollow");
}

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
