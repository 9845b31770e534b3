#pragma once
// Spins its object by PerSecond degrees a second in its space (its own by
// default). Caught loot switches it on.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

class Rotator : public engine::Component {
public:
    void Update() override;

    engine::Space Space() const { return _space; }
    void SetSpace(engine::Space space) { _space = space; }
    engine::Vector3 PerSecond() const { return _perSecond; }
    void SetPerSecond(const engine::Vector3& perSecond) { _perSecond = perSecond; }

    // ---- Scene data ----
    engine::Space _space = engine::Space::Self;
    engine::Vector3 _perSecond;
};

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
