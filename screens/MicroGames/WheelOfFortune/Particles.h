#pragma once
// The celebration when a wheel stops: it hides itself 3.5 s (unscaled) after
// each showing.
#include "engine/core/Component.h"
#include "game/Utilities/TweenWrapper.h"

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

class Particles : public engine::Component {
public:
    static constexpr float ShowSeconds = 3.5f;
    void OnEnable() override;

private:
    Utilities::TweenWrapper _delayTween;
};

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
