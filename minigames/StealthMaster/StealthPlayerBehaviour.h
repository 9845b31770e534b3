#pragma once
// The thief's movement under the joystick. A finger down wakes him
// (Normal, dynamic body); dragging sets the wanted direction, which the
// smoothed direction follows each fixed step; the body runs at a fixed 4
// units a second however far the stick is pushed. Lifting the finger stops
// him dead and turns him into a statue (Stone, kinematic body) facing the
// camera. Each frame he turns towards the stick: right faces +x, up +z.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Rigidbody.h"
#include "minigames/StealthMaster/PlayerMode.h"

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

class StealthMasterInputManager;

class StealthPlayerBehaviour : public engine::Component {
public:
    static constexpr const char* Walk = "Walk";
    static constexpr const char* Stone = "Stone";
    static constexpr const char* Busted = "Busted";
    static constexpr float ExitTurnSeconds = 0.1f;
    static constexpr float ExitWalkSeconds = 0.5f;

    void Initialize();
    void Dispose();

    PlayerMode Mode() const { return _currentMode; }
    void SetMode(PlayerMode mode);
    bool CheckIfBustable() const { return IsBustable(_currentMode); }

    void PlayBustedSequence();
    void PlayCompletedSequence(engine::Transform* to1, engine::Transform* to2);

    void OnSelected(engine::Vector3 movement);
    void OnDragged(engine::Vector3 ratio);
    void OnReleased();

    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override { Dispose(); }

    engine::Vector3 CurrentMoveDirection() const { return _currentMovDir; }
    engine::Vector3 TargetMoveDirection() const { return _targetMovDir; }
    engine::Vector3 TargetAngle() const { return _targetAngle; }

    // ---- Template data ----
    engine::Ref<StealthMasterInputManager> _inputManager;
    engine::Ref<engine::Animator> _playerAnimator;
    engine::Ref<engine::Rigidbody> _body;
    float _speed = 4.0f;
    float _lerpTimeMov = 20.0f;
    float _lerpTimeRot = 20.0f;

    bool inputDisabled = true;

private:
    void StopMovement();
    void SetKinematic(bool kinematic);
    void Trigger(const char* name);
    static float YawFacing(const engine::Vector3& from, const engine::Vector3& to);

    PlayerMode _currentMode = PlayerMode::Idle;
    engine::Vector3 _currentMovDir;
    engine::Vector3 _targetMovDir;
    engine::Vector3 _currentRotDir{0, 1, 0};
    engine::Vector3 _targetAngle;
    bool _subscribed = false;
};

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
