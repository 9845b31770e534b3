/*
 * Turns the object in proportion to frame time, so 90 degrees a second gives 1.8 in a 0.02 s
 * frame.
 */
#include "minigames/DroneRobbery/Rotator.h"

#include "engine/time/Time.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

void Rotator::Update() {
    GetTransform()->Rotate(_perSecond * engine::Time::DeltaTime(), _space);
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
