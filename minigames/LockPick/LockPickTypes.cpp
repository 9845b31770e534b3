/*
 * Puts the lock components into the type registry under string names, with their base types and
 * the methods that can be called by name. Each window type follows the lock type it derives from
 * and lists no methods of its own, so a name such as StartLockPicking stands on the base entry
 * alone.
 */
#include "minigames/LockPick/LockPickTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/LockPick/LockPickInputManager.h"
#include "minigames/LockPick/LockPickMinigameManager.h"
#include "minigames/LockPick/LockPickingManager.h"
#include "minigames/LockPick/PinBehaviour.h"
#include "minigames/LockPick/WindowLockPickController.h"
#include "minigames/LockPick/WindowLockPickMinigameManager.h"
#include "minigames/LockPick/WindowLockPickingManager.h"
#include "minigames/LockPick/WindowPinBehaviour.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

namespace {
std::string Named(const char* type) {
    return std::string("MiniGame.LockPick_Minigame.LockPick_Scripts.") + type;
}
} // namespace

void RegisterLockPickTypes() {
    using engine::TypeRegistry;
    // One entry stands for all: the types go in together, so finding this one means the others are
    // there and a second call adds nothing.
    if (TypeRegistry::FindType(Named("LockPickingManager"))) return;
    // Animation events use these method strings, so renaming one here without the content cuts the
    // event off.
    TypeRegistry::Register<LockPickMinigameManager>(Named("LockPickMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>()
        .Method("FinishGame", &LockPickMinigameManager::FinishGame)
        .Method("WalkThief", &LockPickMinigameManager::WalkThief)
        .Method("Score", &LockPickMinigameManager::Score);
    // This type sits one namespace deeper than the other window types, hence the longer name.
    TypeRegistry::Register<WindowLockPick_Scripts::WindowLockPickMinigameManager>(
        Named("WindowLockPick_Scripts.WindowLockPickMinigameManager"))
        .Base<LockPickMinigameManager>();
    TypeRegistry::Register<LockPickingManager>(Named("LockPickingManager"))
        .Method("StartLockPicking", &LockPickingManager::StartLockPicking);
    TypeRegistry::Register<WindowLockPickingManager>(Named("WindowLockPickingManager"))
        .Base<LockPickingManager>();
    TypeRegistry::Register<LockPickController>(Named("LockPickController"))
        .Method("Dispose", &LockPickController::Dispose)
        .Method("Set", &LockPickController::Set);
    TypeRegistry::Register<WindowLockPickController>(Named("WindowLockPickController"))
        .Base<LockPickController>();
    TypeRegistry::Register<PinBehaviour>(Named("PinBehaviour")).Method("Set", &PinBehaviour::Set);
    TypeRegistry::Register<WindowPinBehaviour>(Named("WindowPinBehaviour")).Base<PinBehaviour>();
    TypeRegistry::Register<LockPickInputManager>(Named("LockPickInputManager")).Base<PlayerInputBase>();
}

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
