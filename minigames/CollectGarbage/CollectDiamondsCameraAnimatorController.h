#pragma once
// The camera's intro move. Its clip's events swap the standing thief for
// his arm with the broom (HandleActivations: the alarms and the gameplay
// object on) and then hand the broom to the player (ActivateDragInput).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace CollectGarbage {
class CollectLeavesBroomMover;
}

namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts {

class CollectDiamondsCameraAnimatorController : public engine::Component {
public:
    static constexpr const char* StartTrigger = "Start";

    void StartAnim();
    // For the camera's animation events.
    void HandleActivations();
    void ActivateDragInput();

    // ---- Scene data ----
    engine::Ref<engine::GameObject> _thief;
    engine::Ref<engine::GameObject> _alarms;
    engine::Ref<engine::GameObject> _gameplayObject;
    engine::Ref<engine::GameObject> _thiefArm;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<CollectGarbage::CollectLeavesBroomMover> _mover;
};

} // namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts
