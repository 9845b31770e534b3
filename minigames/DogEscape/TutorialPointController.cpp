/*
 * Switches the engine's time scale between two configured values and starts or finishes the
 * tutorial hand. Speed and hand are independent, so a caller has to undo both.
 */
#include "minigames/DogEscape/TutorialPointController.h"

#include "engine/time/Time.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

void TutorialPointController::SetTimeScale_Tutorial() {
    engine::Time::SetTimeScale(_tutorialTimeScale);
}

void TutorialPointController::SetTimeScale_Default() {
    engine::Time::SetTimeScale(_defaultTimeScale);
}

void TutorialPointController::TutorialHand_Show() {
    // With no hand linked, nothing is shown.
    if (auto* hand = _easyTutorialHandler.Get()) hand->ShowTutorial(0, 0.0f);
}

void TutorialPointController::TutorialHand_Hide() {
    if (auto* hand = _easyTutorialHandler.Get()) hand->Finish();
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
