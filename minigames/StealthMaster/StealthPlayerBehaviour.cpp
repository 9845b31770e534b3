/*
 * Turns joystick events into the thief's motion, pose and animation. The handlers store directions
 * and switch the mode and body type; FixedUpdate then drives the velocity and Update the facing
 * from what they stored. A kinematic body means he is at rest, and FixedUpdate skips it, while
 * inputDisabled silences the handlers and both loops together. The caught and escaped sequences
 * stop the body before handing him to the animator or to tweens.
 */
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/StealthMaster/StealthMasterInputManager.h"

#include <cmath>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

using engine::Mathf;
using engine::Quaternion;
using engine::Ref;
using engine::Tween;
using engine::Vector3;

void StealthPlayerBehaviour::Initialize() {
    inputDisabled = false;
    _currentMode = PlayerMode::Idle;
    _currentMovDir = _targetMovDir = Vector3::Zero();
    _currentRotDir = Vector3(0, 1, 0);
    // The flag keeps a repeated Initialize from attaching the handlers again; Dispose clears it,
    // so a later Initialize can subscribe anew.
    if (auto* input = _inputManager.Get(); input && !_subscribed) {
        input->OnDragging.Attach(this, &StealthPlayerBehaviour::OnDragged);
        input->OnSelected.Attach(this, &StealthPlayerBehaviour::OnSelected);
        input->OnRelease.Attach(this, &StealthPlayerBehaviour::OnReleased);
        _subscribed = true;
    }
}

void StealthPlayerBehaviour::Dispose() {
    inputDisabled = true;
    if (!_subscribed) return;
    _subscribed = false;
    if (auto* input = _inputManager.Get()) {
        input->OnDragging.Detach(this, &StealthPlayerBehaviour::OnDragged);
        input->OnSelected.Detach(this, &StealthPlayerBehaviour::OnSelected);
        input->OnRelease.Detach(this, &StealthPlayerBehaviour::OnReleased);
    }
}

void StealthPlayerBehaviour::Trigger(const char* name) {
    if (auto* animator = _playerAnimator.Get()) animator->SetTrigger(name);
}

void StealthPlayerBehaviour::SetMode(PlayerMode mode) {
    _currentMode = mode;
    if (mode == PlayerMode::Stone) {
        // A quick tap can leave the Walk trigger unconsumed, and it could then pull him out of the
        // statue pose.
        if (auto* animator = _playerAnimator.Get()) animator->ResetTrigger(Walk);
        Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
        Trigger(Stone);
    } else if (mode == PlayerMode::Normal) {
        Trigger(Walk);
    }
}

void StealthPlayerBehaviour::SetKinematic(bool kinematic) {
    if (auto* body = _body.Get()) body->SetIsKinematic(kinematic);
}

void StealthPlayerBehaviour::StopMovement() {
    _targetMovDir = _currentMovDir = Vector3::Zero();
    // Velocities are written only while the body is dynamic, so callers must stop him before they
    // make it kinematic.
    if (auto* body = _body.Get(); body && !body->IsKinematic()) {
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
    }
}

void StealthPlayerBehaviour::OnSelected(Vector3) {
    if (inputDisabled) return;
    SetMode(PlayerMode::Normal);
    SetKinematic(false);
}

void StealthPlayerBehaviour::OnDragged(Vector3 ratio) {
    if (inputDisabled) return;
    // One ratio is kept in two planes: (0.6, 0.8) becomes (0.6, 0, 0.8) on the ground for moving
    // and (0.6, 0.8, 0) for the angle in Update.
    _targetMovDir = Vector3(ratio.x, 0, ratio.y);
    _currentRotDir = Vector3(ratio.x, ratio.y, 0);
}

void StealthPlayerBehaviour::OnReleased() {
    if (inputDisabled) return;
    StopMovement();
    _currentRotDir = Vector3(0, -1, 0);
    SetKinematic(true);
    SetMode(PlayerMode::Stone);
}

void StealthPlayerBehaviour::FixedUpdate() {
    auto* body = _body.Get();
    if (inputDisabled || !body || body->IsKinematic()) return;
    body->SetAngularVelocity(Vector3::Zero());
    // The share of the gap closed per step: 20 times a 0.02 s step is 0.4, so a target of 1 is
    // approached as 0.4, 0.64, 0.784. The clamp stops a long step from overshooting.
    float t = Mathf::Clamp01(_lerpTimeMov * engine::Time::DeltaTime());
    _currentMovDir = Vector3(Mathf::Lerp(_currentMovDir.x, _targetMovDir.x, t),
                             Mathf::Lerp(_currentMovDir.y, _targetMovDir.y, t),
                             Mathf::Lerp(_currentMovDir.z, _targetMovDir.z, t));
    // Normalizing drops the length, so the smoothing bends the heading without changing the speed.
    body->SetVelocity(_currentMovDir.SqrMagnitude() > 0.0f ? _currentMovDir.Normalized() * _speed
                                                           : Vector3::Zero());
}

void StealthPlayerBehaviour::Update() {
    if (inputDisabled) return;
    // Stick right lies at -90 degrees from up about +z, and the negation below makes that a yaw of
    // 90, towards +x.
    float a = Vector3::SignedAngle(Vector3(0, 1, 0), _currentRotDir, Vector3(0, 0, 1));
    _targetAngle = Vector3(0, -a, 0);
    engine::Transform* t = GetTransform();
    t->SetRotation(Quaternion::Slerp(t->Rotation(), Quaternion::Euler(_targetAngle),
                                     _lerpTimeRot * engine::Time::DeltaTime()));
}

void StealthPlayerBehaviour::PlayBustedSequence() {
    StopMovement();
    SetKinematic(true);
    Trigger(Busted);
}

float StealthPlayerBehaviour::YawFacing(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    // The limit is on the squared distance, so points closer than 0.0001 on the ground give 0.
    // Otherwise +z is 0 and +x is 90, and a target along -x comes out as -90 and is returned as
    // 270.
    if (d.x * d.x + d.z * d.z < 1e-8f) return 0.0f;
    float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

void StealthPlayerBehaviour::PlayCompletedSequence(engine::Transform* to1, engine::Transform* to2) {
    // This also halts Update, whose turning towards the stick would fight the tweens below.
    inputDisabled = true;
    StopMovement();
    SetKinematic(true);
    if (!to1 || !to2) return;
    Ref<engine::Transform> self(GetTransform()), first(to1), second(to2);
    Ref<StealthPlayerBehaviour> me(this);
    // Turn, walk, turn, walk: 0.1 + 0.5 + 0.1 + 0.5 makes 1.2 s. Each stage starts in the
    // completion of the one before, so the second yaw is measured from where the first walk ended.
    Tween::Rotate(self, Vector3(0, YawFacing(self->Position(), first->Position()), 0), ExitTurnSeconds)
        .SetOnComplete([self, first, second, me] {
            if (!self.Get() || !first.Get() || !second.Get()) return;
            if (auto* m = me.Get()) m->Trigger(Walk);
            Tween::Move(self, first->Position(), ExitWalkSeconds).SetOnComplete([self, second] {
                if (!self.Get() || !second.Get()) return;
                Tween::Rotate(self, Vector3(0, YawFacing(self->Position(), second->Position()), 0),
                              ExitTurnSeconds)
                    .SetOnComplete([self, second] {
                        if (self.Get() && second.Get())
                            Tween::Move(self, second->Position(), ExitWalkSeconds);
                    });
            });
        });
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
