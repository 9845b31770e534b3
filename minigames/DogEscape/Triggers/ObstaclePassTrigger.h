/*
 * Hands a pass over to the linked obstacle, so it is the obstacle's animator that gets the
 * trigger.
 */
#pragma once
// Where a jump over an obstacle passes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "minigames/DogEscape/Triggers/ObstacleTrigger.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

class ObstaclePassTrigger : public engine::Component {
public:
    void Animate() {
        // With no obstacle linked the call does nothing.
        if (auto* o = _obstacleTrigger.Get()) o->ObstaclePassAnimate();
    }

    bool isActivated = false;
    engine::Ref<ObstacleTrigger> _obstacleTrigger;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
