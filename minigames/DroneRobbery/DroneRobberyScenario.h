#pragma once
// Counts the loot. The catch of the last listed object ends the robbery,
// once: OnRobberyEnd is raised, the exit window's collider and its
// animator are switched on.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Collider.h"

#include <vector>

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

class AttractableObject;

class DroneRobberyScenario : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    void EachCollected();

    int Collected() const { return _collected; }
    bool IsRobberyOver() const { return _robberyOver; }

    engine::Event<> OnRobberyEnd;

    // ---- Scene data ----
    engine::Ref<engine::Collider> _exitWindowCollider;
    engine::Ref<engine::Animator> _windowAnimator;
    std::vector<engine::Ref<AttractableObject>> _attractableObjects;

private:
    int _collected = 0;
    bool _robberyOver = false;
    bool _subscribed = false;
};

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
