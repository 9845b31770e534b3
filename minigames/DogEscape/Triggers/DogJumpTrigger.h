#pragma once
// Track data for a dog that jumps; nothing in this minigame reads it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

class DogJumpTrigger : public engine::Component {
public:
    bool isActivated = false;
    engine::Ref<engine::Transform> jumpTargetY;
    float jumpTime = 0.0f;
    float landTime = 0.0f;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
