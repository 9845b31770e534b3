/*
 * Registers the SafeExplode components under full dotted names, with a helper adding the shared
 * prefix so that the check and the registrations can't drift apart.
 */
#include "minigames/SafeExplode/SafeExplodeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/SafeExplode/Ball.h"
#include "minigames/SafeExplode/SafeExplodeMinigameManager.h"
#include "minigames/SafeExplode/StartAnimEvents.h"
#include "minigames/SafeExplode/TargetPlane.h"
#include "minigames/SafeExplode/Triggers.h"

#include <string>

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

namespace {
// Named("Ball") gives "MiniGame.SafeExplode_Minigame.SafeExplode_Scripts.Ball". The prefix is a
// plain string, so renaming the C++ namespace doesn't change it.
std::string Named(const char* type) {
    return std::string("MiniGame.SafeExplode_Minigame.SafeExplode_Scripts.") + type;
}
} // namespace

void RegisterSafeExplodeTypes() {
    using engine::TypeRegistry;
    // StartAnimEvents is registered first and marks the whole set as done, so a second call adds
    // nothing.
    if (TypeRegistry::FindType(Named("StartAnimEvents"))) return;
    // ActivateObjects is also entered by name, so the string must stay in step with whatever looks
    // the method up.
    TypeRegistry::Register<StartAnimEvents>(Named("StartAnimEvents"))
        .Method("ActivateObjects", &StartAnimEvents::ActivateObjects);
    TypeRegistry::Register<SafeExplodeMinigameManager>(Named("SafeExplodeMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<SafeExplodeController>(Named("SafeExplodeController"));
    TypeRegistry::Register<SafeExplodeLevel>(Named("SafeExplodeLevel"));
    TypeRegistry::Register<ClipperController>(Named("ClipperController"));
    TypeRegistry::Register<CameraController>(Named("CameraController"));
    TypeRegistry::Register<Ball>(Named("Ball"));
    TypeRegistry::Register<FinishTrigger>(Named("FinishTrigger"));
    TypeRegistry::Register<CameraMoveTrigger>(Named("CameraMoveTrigger"));
    TypeRegistry::Register<ParticleTrigger>(Named("ParticleTrigger"));
    TypeRegistry::Register<TargetPlane>(Named("TargetPlane"));
}

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
