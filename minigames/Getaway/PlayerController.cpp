/*
 * Moves the player's car along two separate transforms: Move_Forward advances one on each update,
 * and Move_Sides shifts the other when a drag arrives. Driving and steering are switched
 * independently by their start and stop pairs, with _driving and _steering guarding against double
 * subscription. Init must supply the input handler before Control_Start, or drags are not heard.
 */
#include "minigames/Getaway/PlayerController.h"

#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

void PlayerController::Init(GameMechBehaviours::GameItems::DragInputHandler* inputHandler) {
    _inputHandler = inputHandler;
}

void PlayerController::Control_Start() {
    auto* input = _inputHandler.Get();
    // Attaching twice would apply each drag twice and lose the first subscription, which
    // Control_Stop needs for detaching.
    if (!_steering && input) _dragSubscription = input->DragInput.Attach(this, &PlayerController::Move_Sides);
    // Without a handler steering stays off, though the body roll below is still started.
    _steering = input != nullptr;
    if (auto* aero = _aero.Get()) aero->Aero_Start();
}

void PlayerController::Control_Stop() {
    if (auto* input = _inputHandler.Get()) input->DragInput.Detach(_dragSubscription);
    _dragSubscription = {};
    _steering = false;
    if (auto* aero = _aero.Get()) aero->Aero_Stop();
}

void PlayerController::MoveForward_Start() {
    if (!_driving) OnUpdate.Attach(this, &PlayerController::Move_Forward);
    _driving = true;
}

// A ramp in progress is not cancelled and may go on writing the speed, but nothing moves the car
// once Move_Forward is detached.
void PlayerController::MoveForward_Stop() {
    OnUpdate.Detach(this, &PlayerController::Move_Forward);
    _driving = false;
}

void PlayerController::MoveForward_StartSlowly(float completeTime) {
    // Two ramps running together would both write _currentForwardSpeed, so the earlier one is
    // dropped first.
    engine::Tween::Cancel(_rampTween);
    engine::Ref<PlayerController> self(this);
    _rampTween = engine::Tween::Value(engine::Ref<engine::Object>(this), 0.0f, _startSpeed, completeTime,
                                      [self](float v) {
                                          if (auto* me = self.Get()) me->_currentForwardSpeed = v;
                                      })
                     .Id();
}

void PlayerController::Move_Forward() {
    auto* t = _forwardMovementTransform.Get();
    if (!t) return;
    // At the full default speed of 12 and a frame of 0.02 s, the car advances 0.24 units.
    t->SetPosition(t->Position() + t->Forward() * (_currentForwardSpeed * engine::Time::DeltaTime()));
}

// Example with the defaults: a 20 pixel drag in a 0.02 s frame asks for a step of 0.4. From x =
// 2.4 that would reach 2.8, so the car stops at 2.6, the body roll receives 0.2, and skid marks
// are laid because 0.4 exceeds 0.3.
void PlayerController::Move_Sides(const engine::PointerEventData& data) {
    if (!_steering) return;
    auto* side = _sideMovementTransform.Get();
    if (!side) return;
    _deltaX = data.Delta.x;
    _xTranslation = engine::Time::DeltaTime() * _directionSpeed * _deltaX;
    engine::Vector3 local = side->LocalPosition();
    float x = local.x + _xTranslation;
    if (x < _xClampMin) x = _xClampMin;
    if (x > _xClampMax) x = _xClampMax;
    if (auto* aero = _aero.Get()) aero->Aero_SetDelta(x - local.x);
    side->SetLocalPosition(engine::Vector3(x, local.y, local.z));
    if (auto* trail = _skidmarkTrail.Get()) {
        if (std::fabs(_xTranslation) > SkidStep)
            trail->NewSkidmark();
        else
            trail->ReleaseSkidmark();
    }
}

void PlayerController::OnCrash() {
    if (auto* particle = _moneyParticle.Get()) {
        // The object is activated before Play so that the effect is not started on an inactive
        // one.
        particle->GetGameObject()->SetActive(true);
        // A later crash bursts again from an object that is already active.
        particle->Play();
    }
}

void PlayerController::Fail() {
    if (auto* police = _failPolices.Get()) police->SetActive(true);
}

void PlayerController::OnDestroy() {
    // The drag subscription sits on the input handler, a separate object, so it has to be removed
    // when the car goes.
    Control_Stop();
    MoveForward_Stop();
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
