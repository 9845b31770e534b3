#pragma once
// Scales the aim's speed to the screen, so that on every phone shape and
// size, at 60 frames a second, the crosshair travels about `Gain` times as
// far as the finger does, measured in the aim plane the camera sees.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {
class PlayerController;
}

namespace heist::content::matchandflick {

class AimSpeedFit : public engine::Component {
public:
    static constexpr float NominalFrameSeconds = 1.0f / 60.0f;
    float Gain = 1.2f;
    // From the camera to the aim plane.
    float Distance = 11.5f;
    engine::Ref<engine::Camera> View;
    engine::Ref<MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts::PlayerController> Player;

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
};

} // namespace heist::content::matchandflick
