/*
 * Turns finger drags into spoon movement and haptic ticks. Start subscribes to the input events;
 * Move shifts a target point, and Update eases the model towards it. Press and release set the
 * pouring flag that lets Update tick the haptics. Dispose undoes the subscriptions and clears that
 * flag.
 */
#include "minigames/SandPaint/SpoonController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/SandPaint/VacuumInputManager.h"

#include <algorithm>
#include <cmath>

namespace MiniGame::SandPaint::Scripts {

float SpoonController::SmoothTime() const {
    // The default sensitivity of 5 gives 1 - 0.5^0.05, about 0.034 s. A higher value gives a
    // longer time, so the model follows more slowly.
    return 1.0f - std::pow(0.5f, ControlLerpSensitivity * 0.01f);
}

void SpoonController::Start() {
    if (auto* input = _inputManager.Get()) {
        input->OnDrag.Attach(this, &SpoonController::Move);
        input->OnSelected.Attach(this, &SpoonController::OnPress);
        input->OnReleased.Attach(this, &SpoonController::OnRelease);
        // Remembers that the handlers were attached, so Dispose detaches them once and can be
        // called again.
        _subscribed = true;
    }
    auto* target = _targetPosWithoutLerp.Get();
    auto* model = CharacterModel.Get();
    // Puts the target on the model, so the spoon does not glide off before the first drag.
    if (target && model) target->SetPosition(model->GetTransform()->Position());
    _enabled = true;
}

void SpoonController::Update() {
    if (!_enabled) return;
    float dt = engine::Time::DeltaTime();
    auto* target = _targetPosWithoutLerp.Get();
    auto* model = CharacterModel.Get();
    if (target && model) {
        auto* t = model->GetTransform();
        // vel carries the speed from frame to frame and belongs to SmoothDamp; resetting it would
        // make the motion jerk.
        t->SetPosition(engine::Vector3::SmoothDamp(t->Position(), target->Position(), vel, SmoothTime(), dt));
    }
    _elapsed += dt;
    // Time also builds up while not pouring, so after a pause of 0.15 s or more the first tick
    // comes in the next Update after the press.
    if (_elapsed >= TickSeconds && _discontinuousPlaying) {
        _elapsed = 0;
        if (_vibrateSwitch) {
            Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
            _vibrateSwitch = false;
        } else {
            Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
            _vibrateSwitch = true;
        }
    }
}

void SpoonController::OnPress() {
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    _discontinuousPlaying = true;
    if (auto* paint = _paintObject.Get()) paint->SetActive(true);
}

void SpoonController::OnRelease() {
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
    _discontinuousPlaying = false;
}

void SpoonController::Move(const engine::PointerEventData& data) {
    auto* target = _targetPosWithoutLerp.Get();
    if (!target) return;
    _charModelPos = target->Position();
    _charModelPos.x = std::clamp(_charModelPos.x + data.Delta.x * _stepSize, _xMin, _xMax);
    // Vertical finger movement drives z, and _yMin and _yMax bound that axis. With a step of 0.05,
    // a drag of 10 px from z 0.8 gives 1.3, which is clamped to 1. Each minimum must not exceed
    // its maximum, as std::clamp requires.
    _charModelPos.z = std::clamp(_charModelPos.z + data.Delta.y * _stepSize, _yMin, _yMax);
    target->SetLocalPosition(_charModelPos);
}

void SpoonController::Dispose() {
    if (auto* input = _inputManager.Get(); input && _subscribed) {
        input->OnDrag.Detach(this, &SpoonController::Move);
        input->OnSelected.Detach(this, &SpoonController::OnPress);
        input->OnReleased.Detach(this, &SpoonController::OnRelease);
    }
    _subscribed = false;
    // Ends the ticks even when no release arrives, since the release handler is now detached.
    _discontinuousPlaying = false;
}

} // namespace MiniGame::SandPaint::Scripts
