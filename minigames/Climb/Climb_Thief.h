#pragma once
// The climbing thief, driven by the memoryless joystick. A drag sideways
// walks him along his beam at the speed his walk clip's events give; at the
// tip he pushes towards he stops, ready. A release at the tip facing the
// next beam jumps him onto its hang point in 0.75 s (touch is ignored in the
// air); anywhere else a release leaves him idle. A finger held still keeps
// what he was doing. His sensor meets the tips (right on layer 20, left on
// 18) and the coins (17).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/tween/TweenHandle.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/Climb/MoveStatus.h"
#include "minigames/Climb/Position.h"
#include "minigames/shared/JoystickRatioMemoryless_InputManager.h"

#include <array>

class Climb_Gameplay;

class Climb_Thief : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr int RightTipLayer = 20;
    static constexpr int LeftTipLayer = 18;
    static constexpr int CollectibleLayer = 17;
    static constexpr float JumpSeconds = 0.75f;
    // Smaller pushes than this are a finger held still.
    static constexpr float DeadZone = 0.01f;
    static constexpr std::array<const char*, 6> ResetTriggers = {"WalkRight",  "WalkLeft",  "ReadyLeft",
                                                                 "ReadyRight", "JumpRight", "JumpLeft"};

    ~Climb_Thief() override;
    // Listens to the joystick and the walk clips, hangs him on the current holder, idle.
    void Init(Climb_Gameplay* gamePlay);
    // The play is decided: he takes no more touches and comes to rest.
    void Stop();

    // The joystick's events.
    void Drag(engine::Vector3 ratio);
    void Select(engine::Vector3) {}
    void Release();
    // The walk clips' float event: the speed along his right axis, per unit of magnitude.
    void ChangeSpeed(float value);

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    MoveStatus Status() const { return _status; }
    void SetStatus(MoveStatus status);
    ::Position Position() const { return _position; }
    bool IsMoving() const { return _isMoving; }
    bool TouchEnabled() const { return _touchEnabled; }
    bool IsJumping() const { return _status == MoveStatus::JumpLeft || _status == MoveStatus::JumpRight; }
    float CurrentSpeed() const { return _currentSpeed; }
    const engine::Vector3& CurrentRatio() const { return _currentRatio; }

    // ---- Template data ----
    engine::Ref<JoystickRatioMemoryless_InputManager> _input;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _speedDetectorEvent;
    engine::AnimationCurve _jumpEase = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float _speedMagnitude = 1.5f;

private:
    void Unsubscribe();
    void JumpOrIdle();
    void Landed();

    MoveStatus _status = MoveStatus::Idle;
    ::Position _position = ::Position::Middle;
    engine::Ref<Climb_Gameplay> _gamePlay;
    bool _isMoving = false;
    bool _touchEnabled = false;
    bool _stopped = false;
    float _currentSpeed = 0.0f;
    engine::Vector3 _currentRatio;
    engine::TweenHandle _jump;
};
