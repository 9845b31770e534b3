/*
 * Turns joystick events, animation events and trigger contacts into the thief's movement. Drag
 * stores the push, and Update picks a walk or ready state from it and from the tip he touches;
 * SetStatus triggers the matching clip, whose float event sets the speed that Update applies.
 * Release leads to JumpOrIdle, and a jump hands the transform to a tween until Landed advances the
 * holder index. _touchEnabled gates the input and Update: it is off in the air and after Stop.
 */
#include "minigames/Climb/Climb_Thief.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "minigames/Climb/Climb_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"

Climb_Thief::~Climb_Thief() {
    Unsubscribe();
}

void Climb_Thief::Unsubscribe() {
    if (auto* input = _input.Get()) {
        input->OnDragging.Detach(this, &Climb_Thief::Drag);
        input->OnSelected.Detach(this, &Climb_Thief::Select);
        input->OnRelease.Detach(this, &Climb_Thief::Release);
    }
    if (auto* relay = _speedDetectorEvent.Get())
        relay->AnimEventOccuredWithFloat.Detach(this, &Climb_Thief::ChangeSpeed);
}

void Climb_Thief::Init(Climb_Gameplay* gamePlay) {
    _gamePlay = gamePlay;
    // A second set-up must not hear each touch twice.
    Unsubscribe();
    if (auto* input = _input.Get()) {
        input->OnDragging.Attach(this, &Climb_Thief::Drag);
        input->OnSelected.Attach(this, &Climb_Thief::Select);
        input->OnRelease.Attach(this, &Climb_Thief::Release);
    }
    if (auto* relay = _speedDetectorEvent.Get())
        relay->AnimEventOccuredWithFloat.Attach(this, &Climb_Thief::ChangeSpeed);
    // A jump left from the last play would go on pulling him off the beam he is put on below.
    if (_jump.Id()) engine::Tween::Cancel(_jump.Id());
    _jump = {};
    _stopped = false;
    _currentRatio = engine::Vector3::Zero();
    _position = ::Position::Middle;
    SetStatus(MoveStatus::Idle);
    // Comes after SetStatus, which clears _isMoving for Idle; the speed is zero at this point, so
    // he does not move yet.
    _isMoving = true;
    _touchEnabled = true;
    auto* holder = gamePlay ? gamePlay->CurrentHolder() : nullptr;
    if (auto* hang = holder ? holder->hangPoint.Get() : nullptr)
        GetTransform()->SetPosition(hang->Position());
}

void Climb_Thief::Stop() {
    _stopped = true;
    _touchEnabled = false;
    _currentRatio = engine::Vector3::Zero();
    // A jump in progress is left to finish; Landed then sets him idle and, seeing _stopped, keeps
    // touch off.
    if (!IsJumping()) SetStatus(MoveStatus::Idle);
}

void Climb_Thief::SetStatus(MoveStatus status) {
    _status = status;
    auto* animator = _animator.Get();
    // A trigger that was set but not yet consumed stays pending in the animator and could start an
    // old move later.
    if (animator)
        for (const char* trigger : ResetTriggers)
            animator->ResetTrigger(trigger);
    // The old clip's speed must not carry over; he stands until the new clip reports its own
    // through ChangeSpeed.
    _currentSpeed = 0.0f;
    const char* trigger = nullptr;
    bool moving = false;
    switch (status) {
    case MoveStatus::Idle:
        trigger = "Idle";
        break;
    case MoveStatus::Right:
        trigger = "WalkRight";
        moving = true;
        break;
    case MoveStatus::Left:
        trigger = "WalkLeft";
        moving = true;
        break;
    case MoveStatus::ReadyRight:
        trigger = "ReadyRight";
        break;
    case MoveStatus::ReadyLeft:
        trigger = "ReadyLeft";
        break;
    case MoveStatus::JumpLeft:
        trigger = "JumpLeft";
        break;
    case MoveStatus::JumpRight:
        trigger = "JumpRight";
        break;
    default:
        break;
    }
    if (animator && trigger) animator->SetTrigger(trigger);
    _isMoving = moving;
}

// With a magnitude of 1.5, a value of 2 gives 3 units a second; walking left takes a negative
// value, as Update moves along his right axis.
void Climb_Thief::ChangeSpeed(float value) {
    _currentSpeed = _speedMagnitude * value;
}

void Climb_Thief::Drag(engine::Vector3 ratio) {
    if (_touchEnabled) _currentRatio = ratio;
}

void Climb_Thief::Release() {
    if (!_touchEnabled) return;
    _currentRatio = engine::Vector3::Zero();
    JumpOrIdle();
}

void Climb_Thief::JumpOrIdle() {
    auto* gamePlay = _gamePlay.Get();
    // The side he must leave from follows from world x: with the thief at 5 and the grab point at
    // 2 the difference is 3, so it is the left tip. Equal x counts as the right tip.
    engine::Vector3 grab = gamePlay ? gamePlay->NextGrabPoint() : GetTransform()->Position();
    ::Position side =
        GetTransform()->Position().x - grab.x > 0.0f ? ::Position::LeftTip : ::Position::RightTip;
    if (_position == ::Position::Middle || _position != side || !gamePlay || !gamePlay->NextHolder()) {
        SetStatus(MoveStatus::Idle);
        return;
    }
    _touchEnabled = false;
    SetStatus(_position == ::Position::RightTip ? MoveStatus::JumpRight : MoveStatus::JumpLeft);
    _isMoving = false;
    engine::Ref<Climb_Thief> self(this);
    _jump = engine::Tween::Move(engine::Ref<engine::Transform>(GetTransform()), grab, JumpSeconds)
                .SetEase(_jumpEase)
                .SetOnComplete([self] {
                    if (auto* me = self.Get()) me->Landed();
                });
}

void Climb_Thief::Landed() {
    _isMoving = true;
    _touchEnabled = !_stopped;
    SetStatus(MoveStatus::Idle);
    if (auto* gamePlay = _gamePlay.Get()) gamePlay->HolderReached();
}

void Climb_Thief::Update() {
    if (!_touchEnabled) return;
    if (_currentRatio.x > DeadZone) {
        MoveStatus wanted = _position == ::Position::RightTip ? MoveStatus::ReadyRight : MoveStatus::Right;
        // SetStatus runs just on a change, because each call zeroes the speed and sets the trigger
        // again. A push inside the dead zone enters neither branch and keeps the status.
        if (_status != wanted) SetStatus(wanted);
    } else if (_currentRatio.x < -DeadZone) {
        MoveStatus wanted = _position == ::Position::LeftTip ? MoveStatus::ReadyLeft : MoveStatus::Left;
        if (_status != wanted) SetStatus(wanted);
    }
    if (_isMoving)
        GetTransform()->Translate(engine::Vector3::Right() * (_currentSpeed * engine::Time::DeltaTime()),
                                  engine::Space::Self);
}

void Climb_Thief::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    if (!go) return;
    switch (go->Layer()) {
    case RightTipLayer:
        _position = ::Position::RightTip;
        return;
    case LeftTipLayer:
        _position = ::Position::LeftTip;
        return;
    case CollectibleLayer:
        // The collider may sit on a child of the coin, so the component is looked for up the
        // hierarchy.
        if (auto* coin = go->GetComponentInParent<ThiefRunner_Collectibles>()) coin->Collect();
        return;
    default:
        return;
    }
}

void Climb_Thief::OnTriggerExit(engine::Collider* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    if (go && (go->Layer() == RightTipLayer || go->Layer() == LeftTipLayer)) _position = ::Position::Middle;
}
