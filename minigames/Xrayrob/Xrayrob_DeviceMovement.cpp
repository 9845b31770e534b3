/*
 * Turns joystick events into a target position and eases the scanner towards it. Dragged only
 * stores the target and Update does the moving, while Selected and Released just switch the
 * detector's ray. Init has to run first to attach the handlers.
 */
#include "minigames/Xrayrob/Xrayrob_DeviceMovement.h"

#include "engine/time/Time.h"
#include "minigames/Xrayrob/Xrayrob_DeviceDetector.h"

#include <cmath>

void Xrayrob_DeviceMovement::Init() {
    // Repeated calls attach the handlers once; while the input is unset the flag stays false, so a
    // later call can still attach them.
    if (auto* input = _input.Get(); input && !_subscribed) {
        input->OnDragging.Attach(this, &Xrayrob_DeviceMovement::Dragged);
        input->OnSelected.Attach(this, &Xrayrob_DeviceMovement::Selected);
        input->OnRelease.Attach(this, &Xrayrob_DeviceMovement::Released);
        _subscribed = true;
    }
    // The target starts at the scanner's own place, so it rests there until the first drag.
    _targetMovementPosition = GetTransform()->LocalPosition();
    _finalPosition = _targetMovementPosition;
    _velocity = engine::Vector3::Zero();
}

engine::Vector3 Xrayrob_DeviceMovement::TargetFor(const engine::Vector3& ratio, float z) const {
    // With clamps of -1 and 3 the centre is 1 and the half width 2, so a ratio of 0.5 gives 2.
    float cx = (_leftClamp + _rightClamp) * 0.5f, cy = (_downClamp + _upClamp) * 0.5f;
    return engine::Vector3(cx + ratio.x * std::fabs(_rightClamp - cx),
                           cy + ratio.y * std::fabs(_upClamp - cy), z);
}

void Xrayrob_DeviceMovement::Dragged(engine::Vector3 ratio) {
    _targetMovementPosition = TargetFor(ratio, GetTransform()->LocalPosition().z);
}

void Xrayrob_DeviceMovement::Selected(engine::Vector3) {
    if (auto* detector = _detector.Get()) detector->SetRayEnabled(true);
}

void Xrayrob_DeviceMovement::Released() {
    if (auto* detector = _detector.Get()) detector->SetRayEnabled(false);
}

void Xrayrob_DeviceMovement::Update() {
    if (!isRunning) return;
    engine::Transform* t = GetTransform();
    // SmoothDamp updates _velocity and needs it again on the next frame, which is why it is a
    // member.
    _finalPosition = engine::Vector3::SmoothDamp(t->LocalPosition(), _targetMovementPosition, _velocity,
                                                 _smoothTime, engine::Time::DeltaTime());
    t->SetLocalPosition(_finalPosition);
}
