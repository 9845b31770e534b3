#pragma once
// An obstacle: its trigger lies just before the laser grid, and entering it
// makes the thief jump. It hands the thief to each of its beams.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class DodgeThiefLaserBehaviour;
class ThiefBodyController;

class LaserObstacleBehaviour : public engine::Component {
public:
    void Initialize(ThiefBodyController* thief);

    std::vector<engine::Ref<DodgeThiefLaserBehaviour>> _lasers;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
