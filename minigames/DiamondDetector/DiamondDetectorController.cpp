/*
 * Steers the detector through an invisible target. Input callbacks move the target at once, and
 * Update lets the model glide after it, so a drag adds to the target's place and not to the
 * lagging model's. Press and release also unlock and lock the meter, which decides whether leaving
 * the object clears the reading. Start must run first: it attaches the callbacks, records the home
 * position and lets Update move the model.
 */
#include "minigames/DiamondDetector/DiamondDetectorController.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DiamondDetector/DiamondDetectorBehaviour.h"
#include "minigames/DiamondDetector/DiamondDetectorInputManager.h"

#include <algorithm>
#include <cmath>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

using engine::Vector3;

// Grows with the sensitivity, so a higher value makes the model follow more slowly: 0 gives 0 s,
// 100 gives 0.5 s.
float DiamondDetectorController::SmoothTimeFor(float sensitivity) {
    return 1.0f - std::pow(0.5f, sensitivity * 0.01f);
}

engine::Transform* DiamondDetectorController::Model() const {
    auto* model = CharacterModel.Get();
    return model ? model->GetTransform() : nullptr;
}

void DiamondDetectorController::Start() {
    if (auto* input = _inputManager.Get(); input && !_subscribed) {
        input->OnSelected.Attach(this, &DiamondDetectorController::OnSelected);
        input->OnDrag.Attach(this, &DiamondDetectorController::OnDrag);
        input->OnReleased.Attach(this, &DiamondDetectorController::OnReleased);
        _subscribed = true;
    }
    auto* model = Model();
    // Puts the target on the model, so that the first updates do not pull the model away before
    // any press.
    if (auto* target = Target(); target && model) target->SetPosition(model->Position());
    if (model) _initialPosition = model->Position();
    _enabled = true;
}

// Safe to call twice, as the flag lets only the first call detach. The flag is cleared even if the
// input is gone. _enabled stays as it is, so the model keeps following the target.
void DiamondDetectorController::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    auto* input = _inputManager.Get();
    if (!input) return;
    input->OnSelected.Detach(this, &DiamondDetectorController::OnSelected);
    input->OnDrag.Detach(this, &DiamondDetectorController::OnDrag);
    input->OnReleased.Detach(this, &DiamondDetectorController::OnReleased);
}

void DiamondDetectorController::Update() {
    if (!_enabled) return;
    auto* model = Model();
    auto* target = Target();
    if (!model || !target) return;
    // vel carries the spring's speed from frame to frame; clearing it midway would make the glide
    // jerk.
    model->SetPosition(Vector3::SmoothDamp(model->Position(), target->Position(), vel,
                                           SmoothTimeFor(ControlLerpSensitivity), engine::Time::DeltaTime()));
}

void DiamondDetectorController::SetTrigger(const char* trigger) {
    if (auto* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void DiamondDetectorController::UnlockMeter() {
    if (auto* detector = _diamondDetector.Get()) detector->DetectMeter.Locked = false;
}

// A partial reading stays unlocked, so its bars still drop when the detector leaves the object.
void DiamondDetectorController::LockMeterWhenFull() {
    auto* detector = _diamondDetector.Get();
    if (detector && detector->DetectMeter.ReachedMax) detector->DetectMeter.Locked = true;
}

void DiamondDetectorController::OnSelected() {
    Managers::VibrationManager::TransientVibration(PressIntensity, PressSharpness);
    if (auto* target = Target()) target->SetPosition(PressTarget);
    SetTrigger(TurnTrigger);
    UnlockMeter();
}

void DiamondDetectorController::OnDrag(const engine::PointerEventData& data) {
    auto* target = Target();
    if (!target) return;
    Vector3 at = target->Position();
    // Finger travel is scaled, then clamped: at a step of 0.05, a delta of 10 moves x by 0.5, so
    // 0.8 stops at 1.0. Vertical travel drives z, and _yMin and _yMax bound it.
    float x = std::clamp(at.x + data.Delta.x * _stepSize, _xMin, _xMax);
    float z = std::clamp(at.z + data.Delta.y * _stepSize, _yMin, _yMax);
    _charModelPos = Vector3(x, DragHeight, z);
    target->SetLocalPosition(_charModelPos);
}

void DiamondDetectorController::OnReleased() {
    Managers::VibrationManager::TransientVibration(ReleaseIntensity, ReleaseSharpness);
    if (auto* target = Target()) target->SetPosition(_initialPosition);
    SetTrigger(IdleTrigger);
    // Locked within the release itself, before Update starts the glide home: leaving the object on
    // the way would otherwise turn the full reading off.
    LockMeterWhenFull();
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
