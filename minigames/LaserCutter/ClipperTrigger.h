#pragma once
// On the cutting tool: fires every activator its trigger touches.
#include "engine/core/Component.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/ContactHandlers.h"
#include "minigames/LaserCutter/ClipperActivator.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

class ClipperTrigger : public engine::Component, public engine::ITriggerHandler {
public:
    void OnTriggerEnter(engine::Collider* other) override {
        if (!other) return;
        if (auto* activator = other->GetComponent<ClipperActivator>()) activator->Fire();
    }
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
