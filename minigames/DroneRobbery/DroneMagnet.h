#pragma once
// The drone's magnet: a trigger under the drone. A loot object it touches
// for the first time is caught, hung under _magnetArea and eased (0.5 s)
// to a random spot within 0.5 of the area's own local position, where it
// starts to bob. An object already caught is ignored.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/ContactHandlers.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

class DroneMagnet : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr float PullSeconds = 0.5f;
    static constexpr float ScatterRadius = 0.5f;

    void OnTriggerEnter(engine::Collider* other) override;

    // ---- Scene data ----
    engine::Ref<engine::Transform> _magnetArea;
};

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
