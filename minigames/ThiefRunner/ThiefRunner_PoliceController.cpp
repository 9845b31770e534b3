/*
 * Runs an officer's chase by setting his transform each frame. TriggerChasing stores the target
 * and starts Update's work; both stop methods go through Stop, which ends it and clears the
 * velocities.
 */
#include "minigames/ThiefRunner/ThiefRunner_PoliceController.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"

void ThiefRunner_PoliceController::TriggerChasing(engine::Transform* thief) {
    if (_isRunning || !thief) return;
    _thief = thief;
    _isRunning = true;
    if (auto* a = _animator.Get()) a->SetTrigger("Run");
}

void ThiefRunner_PoliceController::Stop() {
    _isRunning = false;
    _forwardVelocity = engine::Vector3::Zero();
    if (auto* body = _body.Get()) body->SetVelocity(engine::Vector3::Zero());
}

void ThiefRunner_PoliceController::StopForWin() {
    Stop();
    if (auto* a = _animator.Get()) a->SetTrigger("Idle");
}

void ThiefRunner_PoliceController::StopForArrest() {
    Stop();
    if (auto* a = _animator.Get()) a->SetTrigger("Busted");
    // Only the arrest turns the collider off; a win leaves it enabled.
    if (auto* c = _collider.Get()) c->SetEnabled(false);
}

void ThiefRunner_PoliceController::Update() {
    if (!_isRunning) return;
    auto* thief = _thief.Get();
    if (!thief) return;
    auto* self = GetTransform();
    engine::Vector3 target = thief->Position();
    _direction = (target - self->Position()).Normalized();
    // At speed 5, a direction of (0.6, 0, 0.8) gives 0.6 sideways and 4 forward. Height is dropped
    // after normalizing, so a height difference slows the run.
    _forwardVelocity = engine::Vector3(_speed / 5.0f * _direction.x, 0.0f, _speed * _direction.z);
    self->SetPosition(self->Position() + _forwardVelocity * engine::Time::DeltaTime());
    self->LookAt(target);
    // Measured after this frame's step and in all three dimensions, so height counts towards the
    // threshold.
    if (engine::Vector3::Distance(self->Position(), target) < _distanceThresold)
        if (auto* controller = thief->GetGameObject()->GetComponentInParent<ThiefRunner_ThiefController>())
            controller->Busted();
}
