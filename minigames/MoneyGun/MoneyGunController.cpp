/*
 * Steers the gun in two stages: input events only record flags and move an aim target, and Update
 * applies them to the spray, the haptics and the model. Press and release are heard from Start,
 * drags from Initialize. The first drag opens Update for good, as nothing sets _firstTouch again.
 */
#include "minigames/MoneyGun/MoneyGunController.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"

#include <cmath>

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

using engine::Mathf;
using engine::Vector3;

void MoneyGunController::Start() {
    if (auto* input = _inputManager.Get()) {
        input->OnReleased.Attach(this, &MoneyGunController::OnReleased);
        input->OnSelected.Attach(this, &MoneyGunController::OnSelected);
    }
}

void MoneyGunController::Initialize() {
    if (auto* input = _inputManager.Get()) input->OnDrag.Attach(this, &MoneyGunController::OnDrag);
    auto* model = CharacterModel.Get();
    // Starts the aim target on the model, so the first drag moves it from there and the model does
    // not glide off to wherever the target stood.
    if (auto* target = _targetPosWithoutLerp.Get(); target && model)
        target->SetPosition(model->GetTransform()->Position());
    // Keeps the model's own z angle, as Update overwrites only x and y.
    if (model) _currentEulerAngles = model->GetTransform()->EulerAngles();
    if (auto* follow = _cameraFollow.Get()) follow->SetEnabled(true);
}

void MoneyGunController::Dispose() {
    if (auto* input = _inputManager.Get()) {
        input->OnDrag.Detach(this, &MoneyGunController::OnDrag);
        input->OnReleased.Detach(this, &MoneyGunController::OnReleased);
        input->OnSelected.Detach(this, &MoneyGunController::OnSelected);
    }
    _discontinuousPlaying = false;
}

bool MoneyGunController::IsSprayOn() const {
    auto* system = ParticleSystem.Get();
    return system && system->Emission.Enabled;
}

void MoneyGunController::SetEmission(bool on) {
    if (auto* system = ParticleSystem.Get()) system->Emission.Enabled = on;
}

void MoneyGunController::OnSelected() {
    _discontinuousPlaying = true;
    _particleEmit = true;
}

void MoneyGunController::OnReleased() {
    _discontinuousPlaying = false;
    _particleEmit = false;
    // Lets the next press switch the spray on again; Update does so only while this is false.
    _particleEmitOnce = false;
    SetEmission(false);
}

void MoneyGunController::OnDrag(const engine::PointerEventData& data) {
    // Set before the target check, so Update starts working even when there is no target to move.
    _firstTouch = false;
    auto* target = _targetPosWithoutLerp.Get();
    if (!target) return;
    Vector3 p = target->Position();
    // With the default step of 0.01, a 30 pixel drag from x = 0.8 gives 1.1, held at an _xMax of
    // 1.
    float x = Mathf::Clamp(p.x + data.Delta.x * _stepSize, _xMin, _xMax);
    float y = Mathf::Clamp(p.y + data.Delta.y * _stepSize, _yMin, _yMax);
    _charModelPos = Vector3(x, y, p.z);
    target->SetPosition(_charModelPos);
}

void MoneyGunController::Update() {
    if (_firstTouch) return;
    if (_particleEmit && !_particleEmitOnce) {
        SetEmission(true);
        _particleEmitOnce = true;
    }
    float dt = engine::Time::DeltaTime();
    _elapsed += dt;
    // Time also adds up while the finger is up, so after a pause of 0.125 s or more the first
    // pulse comes on the next Update after the press.
    if (_elapsed >= PulseSeconds && _discontinuousPlaying) {
        _elapsed = 0.0f;
        Managers::VibrationManager::TransientVibration(PulseIntensity, PulseSharpness);
    }
    auto* model = CharacterModel.Get();
    auto* target = _targetPosWithoutLerp.Get();
    if (!model) return;
    auto* t = model->GetTransform();
    if (target) {
        // At 60 frames a second and sensitivity 15 the exponent is 0.25, and 1 - 0.5^0.25 gives a
        // smooth time of about 0.16. SmoothDamp carries its speed from frame to frame in vel.
        float smoothTime = 1.0f - std::pow(0.5f, dt * ControlLerpSensitivity);
        t->SetPosition(Vector3::SmoothDamp(t->Position(), target->Position(), vel, smoothTime, dt));
    }
    // Angles follow the clamped aim target, not the eased model: a target at x = 1, y = 0.5 gives
    // a yaw of 7 and a pitch of -5 degrees at once.
    _currentEulerAngles.x = PitchPerUnit * _charModelPos.y;
    _currentEulerAngles.y = YawPerUnit * _charModelPos.x;
    t->SetEulerAngles(_currentEulerAngles);
}

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
