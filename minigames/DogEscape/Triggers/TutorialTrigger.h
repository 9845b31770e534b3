#pragma once
// A tutorial point: entering it slows the run and shows the hand.
#include "engine/core/Component.h"
#include "minigames/DogEscape/TutorialPointController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

class TutorialTrigger : public engine::Component {
public:
    bool isActivated = false;
    TutorialPointController::TutorialType _tutorialType = TutorialPointController::TutorialType::FirstJump;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
