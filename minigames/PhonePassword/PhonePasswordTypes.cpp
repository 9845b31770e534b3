/*
 * Makes the phone minigame's components findable by string, each under the full dotted name of its
 * namespace and class. The manager and the thief's relay also register the methods that clips call
 * by name, while the remaining types register a name alone. One call covers the whole set.
 */
#include "minigames/PhonePassword/PhonePasswordTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/PhonePassword/CircleIdentifier.h"
#include "minigames/PhonePassword/LockLineManager.h"
#include "minigames/PhonePassword/LockPasswordManager.h"
#include "minigames/PhonePassword/NumberIdentifier.h"
#include "minigames/PhonePassword/PaintableAreaController.h"
#include "minigames/PhonePassword/PhonePasswordBehaviour.h"
#include "minigames/PhonePassword/PhonePasswordMinigameManager.h"

#include <string>

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

namespace {
// Named("CircleIdentifier") gives
// "MiniGame.PhonePassword_Minigame.PhonePassword_Scripts.CircleIdentifier".
std::string Named(const char* type) {
    return std::string("MiniGame.PhonePassword_Minigame.PhonePassword_Scripts.") + type;
}
} // namespace

void RegisterPhonePasswordTypes() {
    using engine::TypeRegistry;
    // The manager is registered first, so finding it stands for the whole set and a second call
    // adds nothing.
    if (TypeRegistry::FindType(Named("PhonePasswordMinigameManager"))) return;
    TypeRegistry::Register<PhonePasswordMinigameManager>(Named("PhonePasswordMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("IntroAnimationEnd", &PhonePasswordMinigameManager::IntroAnimationEnd)
        .Method("DisableThief", &PhonePasswordMinigameManager::DisableThief)
        .Method("Score", &PhonePasswordMinigameManager::Score)
        .Method("FinishGame", &PhonePasswordMinigameManager::FinishGame);
    // FinishGame is bound on two types because a clip event reaches only components on its
    // animator's own object; the thief's goes through this relay.
    TypeRegistry::Register<ThiefAnimationRelay>(Named("ThiefAnimationRelay"))
        .Method("FinishGame", &ThiefAnimationRelay::FinishGame);
    TypeRegistry::Register<LockLineManager>(Named("LockLineManager"));
    TypeRegistry::Register<CircleIdentifier>(Named("CircleIdentifier"));
    TypeRegistry::Register<PaintableAreaController>(Named("PaintableAreaController"));
    TypeRegistry::Register<LockPasswordManager>(Named("LockPasswordManager"));
    TypeRegistry::Register<NumberIdentifier>(Named("NumberIdentifier"));
    TypeRegistry::Register<PhonePasswordBehaviour>(Named("PhonePasswordBehaviour"));
}

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
