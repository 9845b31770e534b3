#pragma once
// SpyDart's follow camera behind the boomerang: the shared follow camera,
// which also notes its starting Euler angles and zooms in on the goal.
#include "engine/math/Vector3.h"
#include "minigames/shared/FollowCamera.h"

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

class BoomerangCameraController : public MiniGame::Shared::FollowCamera {
public:
    static inline const engine::Vector3 ZoomInOffset{-0.45f, 0.63f, -0.35f};

    void Start() override;
    // Close up on the stab.
    void ZoomIn() { FollowOffset = ZoomInOffset; }

private:
    // Recorded, not used further.
    engine::Vector3 _initialRotation;
};

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
