#pragma once
// On the object whose start clip opens the run: the clip's last event
// ("EndOfStartAnimation") starts it.
#include "engine/core/Component.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class StartAnimationEvents : public engine::Component {
public:
    void EndOfStartAnimation();
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
