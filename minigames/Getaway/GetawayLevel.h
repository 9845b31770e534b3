#pragma once
// The root of a road: its traffic, started together when steering comes on
// and stopped (those still running) when the chase ends.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "minigames/Getaway/TrafficCar.h"

#include <vector>

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class GetawayLevel : public engine::Component {
public:
    void StartTheLevel();
    void StopTheLevel();

    // ---- Template data ----
    std::vector<engine::Ref<TrafficCar>> _trafficCars;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
