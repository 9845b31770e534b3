#pragma once
// One laser beam (a trigger): a limb's checker entering it catches the
// thief, once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class ThiefBodyController;

class DodgeThiefLaserBehaviour : public engine::Component, public engine::ITriggerHandler {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<DodgeThief_Scripts::ThiefBodyController> ThiefBodyController;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
