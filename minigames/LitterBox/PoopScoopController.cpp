/*
 * Moves the scoop in two stages. Drag events shift a target transform within its bounds, and
 * Update then eases the character model towards it. The tilt is worked out from the target, not
 * from the model, so it can run ahead of the visible position.
 */
#include "minigames/LitterBox/PoopScoopController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"

#include <cmath>

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

using engine::Mathf;
using engine::Vector3;

void PoopScoopController::Awake() {
    _animator = GetComponent<engine::Animator>();
}

void PoopScoopController::Start() {
    if (auto* input = _inputManager.Get()) {
        input->OnDrag.Attach(this, &PoopScoopController::Move);
        input->OnSelected.Attach(this, &PoopScoopController::OnObjectSelected);
        input->OnReleased.Attach(this, &PoopScoopController::OnObjectRelease);
    }
    // The target starts where the model stands, or the model would drift off before any drag.
    auto* target = _targetPosWithoutLerp.Get();
    if (auto* model = CharacterModel.Get(); target && model)
        target->SetPosition(model->GetTransform()->Position());
    _firstTouch = false;
}

void PoopScoopController::Dispose() {
    if (auto* input = _inputManager.Get()) {
        input->OnDrag.Detach(this, &PoopScoopController::Move);
        input->OnSelected.Detach(this, &PoopScoopController::OnObjectSelected);
        input->OnReleased.Detach(this, &PoopScoopController::OnObjectRelease);
    }
    Managers::VibrationManager::StopAllHaptics();
}

void PoopScoopController::Animate(bool isOpening) {
    if (auto* animator = _animator.Get()) animator->SetTrigger(isOpening ? "Open" : "Close");
}

void PoopScoopController::OnObjectSelected() {
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    _firstTouch = true;
}

void PoopScoopController::OnObjectRelease() {
    _onDragging = false;
}

void PoopScoopController::Move(const engine::PointerEventData& data) {
    // More than one pixel on either axis counts as dragging. A delta of (0.5, 1) still moves the
    // target but stops the pulses.
    _onDragging = std::fabs(data.Delta.y) > StillPixels || std::fabs(data.Delta.x) > StillPixels;
    auto* target = _targetPosWithoutLerp.Get();
    if (!target) return;
    Vector3 p = target->Position();
    float x = Mathf::Clamp(p.x + data.Delta.x * _stepSize, _xMin, _xMax);
    // Screen y drives world z, so _yMin and _yMax bound z. With the defaults, 50 pixels add 0.5;
    // from 0.8 that makes 1.3, clamped to 1.
    float z = Mathf::Clamp(p.z + data.Delta.y * _stepSize, _yMin, _yMax);
    // Height is written as 0, so the height copied from the model in Start lasts only until the
    // first drag.
    _charModelPos = Vector3(x, 0, z);
    target->SetPosition(_charModelPos);
}

Vector3 PoopScoopController::TiltFor(const Vector3& target, const Vector3& previous) const {
    float cx = (_xMin + _xMax) * 0.5f, cz = (_yMin + _yMax) * 0.5f;
    Vector3 tilt = previous;
    // With the default bounds cx is 0, so a target at x 0.4 tilts 35 * -0.4 = -14 degrees.
    if (target.x != cx) tilt.x = TiltPerUnit * (cx - target.x);
    if (target.z != cz) tilt.z = TiltPerUnit * (cz - target.z);
    tilt.y = YawDegrees;
    return tilt;
}

void PoopScoopController::Update() {
    float dt = engine::Time::DeltaTime();
    auto* target = _targetPosWithoutLerp.Get();
    if (auto* model = CharacterModel.Get(); model && target) {
        auto* t = model->GetTransform();
        // At sensitivity 15 and a 1/60 s frame the exponent is 0.25, giving 1 - 0.5^0.25, about
        // 0.16. SmoothDamp takes this as a time, so a larger value makes the model trail more.
        float smoothTime = 1.0f - std::pow(0.5f, dt * ControlLerpSensitivity);
        t->SetPosition(Vector3::SmoothDamp(t->Position(), target->Position(), vel, smoothTime, dt));
    }
    if (!_firstTouch || !target) return;
    Vector3 p = target->Position();
    float cx = (_xMin + _xMax) * 0.5f;
    Vector3 tilt = TiltFor(p, _currentEulerAngles);
    // Passing 365 takes a target more than about 10.4 units left of centre; the default box allows
    // 35 degrees at most. Returning here also skips the pulse timer.
    if (p.x < cx && tilt.x > SkipAbove) return;
    _currentEulerAngles = tilt;
    if (auto* scoop = PoopScoop.Get()) scoop->GetTransform()->SetLocalEulerAngles(_currentEulerAngles);
    _elapsed += dt;
    // The timer runs on while the finger is still, so after a pause of 0.25 s or more the next
    // dragging frame pulses at once.
    if (_elapsed >= PulseSeconds && _onDragging) {
        _elapsed = 0.0f;
        if (auto* vibrator = Vibrator.Get()) vibrator->Vibrate();
    }
}

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
