/*
 * Fills the type registry with the minigame's manager, its components and its triggers, each under
 * a dotted name built from one shared prefix. Two entries also expose methods by name, so that
 * animation clip events can call them. The whole list is guarded by a single lookup at the top,
 * which relies on the manager being registered first.
 */
#include "minigames/DogEscape/DogEscapeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "minigames/DogEscape/AnimatorController.h"
#include "minigames/DogEscape/CameraController.h"
#include "minigames/DogEscape/DogEscapeController.h"
#include "minigames/DogEscape/DogEscapeLevel.h"
#include "minigames/DogEscape/DogEscapeMinigameManager.h"
#include "minigames/DogEscape/FollowerDogController.h"
#include "minigames/DogEscape/MovementController.h"
#include "minigames/DogEscape/PlayerController.h"
#include "minigames/DogEscape/StartAnimationEvents.h"
#include "minigames/DogEscape/Triggers/CharacterTriggerBehaviour.h"
#include "minigames/DogEscape/Triggers/CollectibleTrigger.h"
#include "minigames/DogEscape/Triggers/DogJumpTrigger.h"
#include "minigames/DogEscape/Triggers/DogTriggerBehaviour.h"
#include "minigames/DogEscape/Triggers/FinishTrigger.h"
#include "minigames/DogEscape/Triggers/ObstaclePassTrigger.h"
#include "minigames/DogEscape/Triggers/ObstacleTrigger.h"
#include "minigames/DogEscape/Triggers/TutorialTrigger.h"
#include "minigames/DogEscape/TutorialPointController.h"

#include <string>

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

namespace {
constexpr const char* Prefix = "MiniGame.DogEscape_Minigame.DogEscape_Minigame_Scripts.";
// Joins prefix and type without adding a dot, as the prefix already ends in one:
// "PlayerController" becomes
// "MiniGame.DogEscape_Minigame.DogEscape_Minigame_Scripts.PlayerController".
std::string Named(const char* type) {
    return std::string(Prefix) + type;
}
} // namespace

void RegisterDogEscapeTypes() {
    using engine::TypeRegistry;
    // The manager's entry stands for the whole list: if it is found, an earlier call has been here
    // and the remaining types are not looked up one by one.
    if (TypeRegistry::FindType(Named("DogEscapeMinigameManager"))) return;
    // The one entry that names a base type. It has to agree with the class the manager derives
    // from in its header.
    TypeRegistry::Register<DogEscapeMinigameManager>(Named("DogEscapeMinigameManager"))
        .Base<GameMechBehaviours::MiniGames::MiniGameManager>();
    TypeRegistry::Register<DogEscapeController>(Named("DogEscapeController"));
    TypeRegistry::Register<DogEscapeLevel>(Named("DogEscapeLevel"));
    TypeRegistry::Register<TutorialPointController>(Named("TutorialPointController"));
    // The string is what the clip's event refers to. The C++ method may be renamed freely, but
    // changing the string cuts the start clip off from the run.
    TypeRegistry::Register<StartAnimationEvents>(Named("StartAnimationEvents"))
        .Method("EndOfStartAnimation", &StartAnimationEvents::EndOfStartAnimation);
    TypeRegistry::Register<PlayerController>(Named("PlayerController"));
    TypeRegistry::Register<MovementController>(Named("MovementController"));
    // Just the methods reached by name are listed. Jump, DoubleJump, EndJump and Stumble are
    // called directly from the movement and player code and need no entry.
    TypeRegistry::Register<AnimatorController>(Named("AnimatorController"))
        .Method("SetState_Run", &AnimatorController::SetState_Run)
        .Method("SetState_Jump", &AnimatorController::SetState_Jump)
        .Method("Empty", &AnimatorController::Empty);
    TypeRegistry::Register<FollowerDogController>(Named("FollowerDogController"));
    TypeRegistry::Register<CameraController>(Named("CameraController"));
    // The trigger classes live in a nested namespace, so "Triggers." is part of the name passed in
    // and follows the shared prefix.
    TypeRegistry::Register<Triggers::FinishTrigger>(Named("Triggers.FinishTrigger"));
    TypeRegistry::Register<Triggers::ObstacleTrigger>(Named("Triggers.ObstacleTrigger"));
    TypeRegistry::Register<Triggers::ObstaclePassTrigger>(Named("Triggers.ObstaclePassTrigger"));
    TypeRegistry::Register<Triggers::TutorialTrigger>(Named("Triggers.TutorialTrigger"));
    TypeRegistry::Register<Triggers::CollectibleTrigger>(Named("Triggers.CollectibleTrigger"));
    TypeRegistry::Register<Triggers::CharacterTriggerBehaviour>(Named("Triggers.CharacterTriggerBehaviour"));
    TypeRegistry::Register<Triggers::DogJumpTrigger>(Named("Triggers.DogJumpTrigger"));
    TypeRegistry::Register<Triggers::DogTriggerBehaviour>(Named("Triggers.DogTriggerBehaviour"));
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
