#pragma once
// The opened window's trigger. The drone flying in is disposed and carried
// to _endTarget in 2 s (the failure-pattern haptic marks it); on arrival
// the thief gets "Plot" and the manager finishes the game. Its collider is
// off until the robbery ends, so it hears nothing before. Only the first
// drone counts.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

class ExitWindowBehaviour : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr float CarrySeconds = 2.0f;
    static constexpr const char* ThiefTrigger = "Plot";

    void OnTriggerEnter(engine::Collider* other) override;

    bool IsUsed() const { return _used; }

    // ---- Scene data ----
    engine::Ref<engine::Transform> _endTarget;
    engine::Ref<engine::Animator> _thiefAnimator;

private:
    bool _used = false;
};

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
