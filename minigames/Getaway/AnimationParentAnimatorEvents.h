#pragma once
// Sits beside the car's start-animation animator; the clip's event of the
// same name tells the chase that the car is ready to drive.
#include "engine/core/Component.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class AnimationParentAnimatorEvents : public engine::Component {
public:
    static constexpr const char* EventName = "EndOfStartAnimationEvent";

    void EndOfStartAnimationEvent();
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
