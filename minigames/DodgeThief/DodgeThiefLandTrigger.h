#pragma once
// The trigger behind an obstacle: landing in it hands the limbs back to the
// animation; leaving it in a vertical level clears the grid just passed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class DodgeThiefLandTrigger : public engine::Component {
public:
    engine::Ref<engine::GameObject> _laserObstacleParent;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
