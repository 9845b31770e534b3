/*
 * Turns taps and drags into the run. Input events change only flags and the sideways target, and
 * Update moves the transforms from them. Init subscribes and resets the state, and WaitForTap must
 * follow before a tap can start the run.
 */
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"

ThiefRunner_ThiefMovement::~ThiefRunner_ThiefMovement() = default;

void ThiefRunner_ThiefMovement::Init(ThiefRunner_Gameplay* gamePlay, float forwardSpeed) {
    _gamePlay = gamePlay;
    // The flag keeps a repeated Init from attaching the handlers twice, which would count each
    // drag double.
    if (auto* input = _input.Get(); input && !_subscribed) {
        input->OnDrag.Attach(this, &ThiefRunner_ThiefMovement::OnDrag);
        input->OnSelect.Attach(this, &ThiefRunner_ThiefMovement::OnSelect);
        _subscribed = true;
    }
    _forwardSpeed = forwardSpeed;
    isWaitingForTap = false;
    _isFirstClickOccured = false;
    isMovementFinish = false;
    // Starting the target at the body's present place keeps it from sliding before the first drag.
    if (auto* moving = _movingObject.Get()) _targetMovementPosition = moving->LocalPosition();
}

void ThiefRunner_ThiefMovement::DeInit() {
    if (auto* input = _input.Get()) {
        input->OnDrag.Detach(this, &ThiefRunner_ThiefMovement::OnDrag);
        input->OnSelect.Detach(this, &ThiefRunner_ThiefMovement::OnSelect);
    }
    _subscribed = false;
}

void ThiefRunner_ThiefMovement::OnSelect() {
    if (!_isFirstClickOccured && isWaitingForTap) {
        _isFirstClickOccured = true;
        if (auto* thief = _thief.Get())
            if (auto* animator = thief->_animator.Get()) animator->SetTrigger("Run");
    }
    // The tap that passes the check above also starts the run here, in the same call; a tap before
    // the intro's event does neither.
    if (!isRunning && !isMovementFinish && _isFirstClickOccured) isRunning = true;
}

void ThiefRunner_ThiefMovement::OnDrag(float deltaX) {
    if (isMovementFinish || !_isFirstClickOccured) return;
    int width = engine::Screen::Width();
    if (width <= 0) return;
    // At sensitivity 1 on a screen 1000 wide, 20 pixels shift the target by 2; 50 would give 5,
    // which from 0 is clamped to 3.
    float x = _targetMovementPosition.x + _controllerSensitivity * deltaX * (100.0f / float(width));
    _targetMovementPosition.x = engine::Mathf::Clamp(x, _leftClamp, _rightClamp);
}

void ThiefRunner_ThiefMovement::Update() {
    // Also lets frames through before the first tap: the body settles on its target while the
    // forward velocity is zero.
    if (!(isRunning || !_isFirstClickOccured) || isMovementFinish) return;
    auto* moving = _movingObject.Get();
    float dt = engine::Time::DeltaTime();
    if (moving) {
        engine::Vector3 local = moving->LocalPosition();
        _finalPosition = local;
        _finalPosition.x =
            engine::Mathf::SmoothDamp(local.x, _targetMovementPosition.x, velocity, _smoothTime, dt);
    }
    _forwardVelocity = isRunning ? engine::Vector3::Forward() * _forwardSpeed : engine::Vector3::Zero();
    if (auto* forward = _forwardObject.Get())
        forward->SetPosition(forward->Position() + _forwardVelocity * dt);
    // Only x differs from the local position read above; y and z are written back unchanged.
    if (moving) moving->SetLocalPosition(_finalPosition);
}
