/*
 * Starts and stops the road's listed traffic cars, passing over empty references and, when
 * stopping, cars that have already crashed.
 */
#include "minigames/Getaway/GetawayLevel.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

void GetawayLevel::StartTheLevel() {
    for (auto& car : _trafficCars)
        if (auto* c = car.Get()) c->Movement_Start();
}

void GetawayLevel::StopTheLevel() {
    for (auto& car : _trafficCars)
        if (auto* c = car.Get(); c && !c->Crashed()) c->Movement_Stop();
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
