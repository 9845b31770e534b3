#pragma once
// A death zone of an obstacle: where its beams will pass. A checker of a
// limb the player holds turns the limb to its warning colour while it stays
// inside; locked and hidden limbs are left alone.
#include "engine/core/Component.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class DodgeThiefLaserContactChecker : public engine::Component, public engine::ITriggerHandler {
public:
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
