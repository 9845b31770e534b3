#pragma once
// The end of the track: touching it wins the run.
#include "engine/core/Component.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

class FinishTrigger : public engine::Component {
public:
    bool isActivated = false;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
