/*
 * Sorts the thief's trigger contacts by the component found on the touched object and passes each
 * to the run controller as a finish, stumble, pass, tutorial or collectible. Each trigger carries
 * its own isActivated flag, so entering it again has no effect. Leaving matters only for tutorial
 * points. Contacts are ignored while there is no run controller.
 */
#include "minigames/DogEscape/Triggers/CharacterTriggerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "minigames/DogEscape/DogEscapeController.h"
#include "minigames/DogEscape/Triggers/CollectibleTrigger.h"
#include "minigames/DogEscape/Triggers/FinishTrigger.h"
#include "minigames/DogEscape/Triggers/ObstaclePassTrigger.h"
#include "minigames/DogEscape/Triggers/ObstacleTrigger.h"
#include "minigames/DogEscape/Triggers/TutorialTrigger.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

DogEscapeController* CharacterTriggerBehaviour::_controller() const {
    return DogEscapeController::Instance();
}

void CharacterTriggerBehaviour::OnTriggerEnter(engine::Collider* other) {
    auto* go = other ? other->GetGameObject() : nullptr;
    auto* controller = _controller();
    if (!go || !controller) return;
    // The chain stops at the first match: an object carrying both a finish and an obstacle trigger
    // counts as a finish only.
    if (auto* finish = go->GetComponent<FinishTrigger>()) {
        if (finish->isActivated) return;
        // Set before the controller is called, here and in the branches below, so a repeated
        // contact raised during that call is already turned away.
        finish->isActivated = true;
        controller->FinishTheGame();
    } else if (auto* obstacle = go->GetComponent<ObstacleTrigger>()) {
        if (obstacle->isActivated) return;
        obstacle->isActivated = true;
        obstacle->Animate();
        controller->OnStumble(obstacle->afterHitPos.Get());
    } else if (auto* pass = go->GetComponent<ObstaclePassTrigger>()) {
        if (pass->isActivated) return;
        pass->isActivated = true;
        pass->Animate();
        controller->OnObstaclePass();
    } else if (auto* tutorial = go->GetComponent<TutorialTrigger>()) {
        if (tutorial->isActivated) return;
        tutorial->isActivated = true;
        controller->TutorialStart(tutorial->_tutorialType);
    } else if (auto* collectible = go->GetComponent<CollectibleTrigger>()) {
        if (collectible->isActivated) return;
        collectible->isActivated = true;
        collectible->Collect();
        controller->OnCollectibleTaken();
    }
}

void CharacterTriggerBehaviour::OnTriggerExit(engine::Collider* other) {
    auto* go = other ? other->GetGameObject() : nullptr;
    auto* controller = _controller();
    if (!go || !controller) return;
    if (auto* tutorial = go->GetComponent<TutorialTrigger>())
        controller->TutorialStop(tutorial->_tutorialType, true);
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
