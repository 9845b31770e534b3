#pragma once
// The thief of the intro: "Start" when the minigame starts, "Tap" at the
// player's first tap; his clip's CameraStart event starts the camera.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts {

class CollectDiamondsCameraAnimatorController;

class CollectDiamondsThiefBehaviour : public engine::Component {
public:
    static constexpr const char* StartTrigger = "Start";
    static constexpr const char* TapTrigger = "Tap";

    void StartAnim();
    void Tapped();
    // For the thief's animation event.
    void CameraStart();

    // ---- Scene data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<CollectDiamondsCameraAnimatorController> _cameraAnimatorController;
};

} // namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts
