#pragma once
// One thief (one per skin). He waits for the tap, then runs forward
// (horizontal) or slides down his rope (vertical) at a steady speed; an
// obstacle's trigger makes him jump, the jump's "ActivateIKFromAnim" event
// freezes his pose, slows time to SlowMotionSpeed and hands his limbs to
// the player; every limb safe gives time back at once, the landing gives
// the limbs back to the animation. A checker in a beam catches him, once.
//
// Everything he schedules (the rope jump, the grid clean-up) is a tween on
// his own objects, so it ends with him.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/ContactHandlers.h"
#include "minigames/DodgeThief/LevelType.h"

#include <vector>

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class DodgeThiefBodyPartBehaviour;
class DodgeThiefCameraBehaviour;
class DodgeThiefTapInputListener;

class ThiefBodyController : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr const char* Shocked = "Shocked";
    static constexpr const char* Jump = "Jump";
    static constexpr const char* Land = "Land";
    static constexpr const char* Move = "Move";
    static constexpr const char* RunBool = "Run";
    static constexpr const char* Victory = "Victory";
    static constexpr const char* Tap = "Tap";
    static constexpr const char* JumpCont = "JumpCont";
    static constexpr const char* CameraCont = "CameraCont";
    static constexpr const char* FinishTag = "Finish";
    static constexpr float RopeJumpLegSeconds = 0.3f;
    static constexpr float GridCleanUpSeconds = 0.15f;

    // ---- Called by the level ----
    void Initialize(DodgeThiefTapInputListener* tapInputListener, DodgeThief_Scripts::LevelType levelType);
    void RegisterInputManager();
    // Drops the tap and every limb subscription.
    void Deregister();

    // ---- Called by the obstacle components ----
    void JumpAndActivateInput();
    void LaserObstaclePassed();
    void ThiefCaught();

    // ---- Animation events ----
    void Running();
    void Run();
    void ActivateIKFromAnim();
    void DeactivateIK();
    void OnVictory();
    void ShowRewarded();

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;

    // The limbs are the player's (between the jump's event and the landing).
    bool IsControlling() const { return _controlling; }
    float CurrentSpeed() const { return _moveSpeed; }
    const std::vector<engine::Ref<DodgeThiefBodyPartBehaviour>>& BodyParts() const {
        return _bodyPartBehaviours;
    }

    // ---- Template data ----
    std::vector<engine::Ref<DodgeThiefBodyPartBehaviour>> _bodyPartBehaviours;
    engine::Ref<engine::Transform> _jumpTarget1, _jumpTarget2;
    engine::Ref<engine::Animator> _cameraAnimator;
    engine::Ref<DodgeThiefCameraBehaviour> CameraBehaviour;
    engine::Ref<engine::Animator> TapText;
    float MoveSpeed = 0.4f;
    float SlowMotionSpeed = 0.4f;
    engine::Ref<engine::Transform> RopeAttach;

    // ---- Run state ----
    engine::Ref<engine::Animator> Animator;
    bool IsCaught = false;
    bool IsRunning = false;
    bool IsJumped = false;
    DodgeThief_Scripts::LevelType LevelType = DodgeThief_Scripts::LevelType::Horizontal;

    engine::Event<> OnCaught;
    engine::Event<> OnPassed;
    engine::Event<> OnVaultOpen;

private:
    void OnTouchInput();
    void OnCorrectCheck();
    void ReachFinish();
    void SetLimbsActive(bool active);

    engine::Ref<DodgeThiefTapInputListener> _inputListener;
    float _moveSpeed = 0.0f;
    bool _controlling = false;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
