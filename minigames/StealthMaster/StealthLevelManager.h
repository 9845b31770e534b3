#pragma once
// One pre-placed room: its thieves (one a skin), the key, the door, the
// exit walk and the officers. The level manager tags the door, starts the
// officers, puts the selected skin in place and plays the key, the win and
// the catch on the room.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics3d/Collider.h"

#include <vector>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

class StealthPlayerThiefBehaviour;
class StealthPlayerBehaviour;
class StealthPoliceBehaviour;

class StealthLevelManager : public engine::Component {
public:
    static constexpr const char* Completed = "Completed";
    static constexpr float KeyShrinkSeconds = 0.3f;
    static constexpr const char* NoThiefError =
        "StealthLevelManager: {0} has no thief for item {1} ({2} thieves, {3} movements); it plays item 0";
    static constexpr const char* NoThievesError =
        "StealthLevelManager: {0} has no thief at all; nobody plays";

    void Initialize();
    void SetThief();
    void TakeKey();
    void Busted();
    void UnlockDoor();

    StealthPlayerThiefBehaviour* Thief() const;
    StealthPlayerBehaviour* ThiefMovement() const;

    // ---- Template data ----
    std::vector<engine::Ref<StealthPlayerThiefBehaviour>> _thiefBehaviours;
    std::vector<engine::Ref<StealthPlayerBehaviour>> _thiefMovementControllers;
    engine::Ref<engine::Collider> _keyCollider;
    engine::AnimationCurve curve;
    engine::Ref<engine::Animator> _environmentAnimator;
    engine::Ref<engine::Transform> _exitPointEnd;
    engine::Ref<engine::Transform> _exitPointStart;
    std::vector<engine::Ref<StealthPoliceBehaviour>> _polices;
    engine::Ref<engine::Transform> _lockGroup;

private:
    void CancelPolices();

    engine::Ref<StealthPlayerBehaviour> _thiefMovementController;
    engine::Ref<StealthPlayerThiefBehaviour> _thiefBehaviour;
};

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
