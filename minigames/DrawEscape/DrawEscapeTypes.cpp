/*
 * Enters the minigame's component types in the engine's type registry under their full dotted
 * names, so they can be found by string. One call registers the whole set, and a repeated call
 * changes nothing.
 */
#include "minigames/DrawEscape/DrawEscapeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/DrawEscape/AnimatorEventTriggerController.h"
#include "minigames/DrawEscape/DrawEscapeCameraFit.h"
#include "minigames/DrawEscape/DrawEscapeCollectableObject.h"
#include "minigames/DrawEscape/DrawEscapeInputManager.h"
#include "minigames/DrawEscape/DrawEscapeLevelManager.h"
#include "minigames/DrawEscape/DrawEscapeMinigameManager.h"
#include "minigames/DrawEscape/DrawEscapePathDrawer.h"
#include "minigames/DrawEscape/DrawEscapePathNodeBehaviour.h"
#include "minigames/DrawEscape/DrawEscapePoliceBehaviour.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

namespace {
constexpr const char* Prefix = "MiniGame.DrawEscape_Minigame.DrawEscape_Scripts.";
// For "DrawEscapeThiefBehaviour" this gives
// "MiniGame.DrawEscape_Minigame.DrawEscape_Scripts.DrawEscapeThiefBehaviour". The prefix is made a
// std::string first because two char pointers cannot be added.
std::string Named(const char* type) {
    return std::string(Prefix) + type;
}
} // namespace

void RegisterDrawEscapeTypes() {
    using engine::TypeRegistry;
    // The first type stands for the whole set: once it is found, nothing below runs. It therefore
    // has to stay registered here along with the others.
    if (TypeRegistry::FindType(Named("AnimatorEventTriggerController"))) return;
    // The strings are the names by which the methods are called, for instance "DisableCollider"
    // from an animation event. Renaming a C++ method is harmless as long as its string stays the
    // same.
    TypeRegistry::Register<AnimatorEventTriggerController>(Named("AnimatorEventTriggerController"))
        .Method("EnableInputInvoker", &AnimatorEventTriggerController::EnableInputInvoker)
        .Method("DisableInputInvoker", &AnimatorEventTriggerController::DisableInputInvoker)
        .Method("DisableCollider", &AnimatorEventTriggerController::DisableCollider);
    // This type and the input manager also name their base class, since C++ gives the registry no
    // way to find it by itself.
    TypeRegistry::Register<DrawEscapeMinigameManager>(Named("DrawEscapeMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<DrawEscapeLevelManager>(Named("DrawEscapeLevelManager"));
    TypeRegistry::Register<DrawEscapeInputManager>(Named("DrawEscapeInputManager")).Base<PlayerInputBase>();
    TypeRegistry::Register<DrawEscapePathNodeBehaviour>(Named("DrawEscapePathNodeBehaviour"));
    TypeRegistry::Register<DrawEscapePathDrawer>(Named("DrawEscapePathDrawer"));
    TypeRegistry::Register<DrawEscapeThiefBehaviour>(Named("DrawEscapeThiefBehaviour"));
    TypeRegistry::Register<DrawEscapeCollectableObject>(Named("DrawEscapeCollectableObject"));
    TypeRegistry::Register<DrawEscapePoliceBehaviour>(Named("DrawEscapePoliceBehaviour"));
    TypeRegistry::Register<DrawEscapeCameraFit>(Named("DrawEscapeCameraFit"));
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
