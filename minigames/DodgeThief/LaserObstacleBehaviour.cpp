/*
 * Passes one thief pointer to each beam of the obstacle, skipping empty references; calling it
 * again replaces the pointer.
 */
#include "minigames/DodgeThief/LaserObstacleBehaviour.h"

#include "minigames/DodgeThief/DodgeThiefLaserBehaviour.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

void LaserObstacleBehaviour::Initialize(ThiefBodyController* thief) {
    for (auto& ref : _lasers)
        if (auto* laser = ref.Get()) laser->ThiefBodyController = thief;
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
