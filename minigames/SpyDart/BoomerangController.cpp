/*
 * Turns pointer input into the flight of the boomerang. A drag writes the steering target and the
 * carrier's roll, and Update then eases the model towards that target, so input never moves the
 * model directly. Start hooks the pointer events and Initialize the contact events. Contacts come
 * back through Dispose, while a stab goes through LateStop to the minigame manager.
 */
#include "minigames/SpyDart/BoomerangController.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/SpyDart/BoomerangBehaviour.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"

#include <cmath>

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

using engine::Mathf;
using engine::Vector3;

void BoomerangController::Start() {
    if (auto* input = _inputManager.Get()) {
        input->OnDrag.Attach(this, &BoomerangController::Move);
        input->OnSelected.Attach(this, &BoomerangController::OnObjectSelected);
        input->OnReleased.Attach(this, &BoomerangController::OnObjectRelease);
    }
}

void BoomerangController::Initialize() {
    if (auto* behaviour = _behaviour.Get()) {
        behaviour->OnHit.Attach(this, &BoomerangController::Dispose);
        behaviour->OnFinish.Attach(this, &BoomerangController::Dispose);
        behaviour->OnStabbed.Attach(this, &BoomerangController::LateStop);
    }
    // Puts the steering target where the model already is, so the ease in Update starts with no
    // distance to cover and the model doesn't slide away on the first steered frame.
    auto* side = _sideMovementTransform.Get();
    if (auto* model = CharacterModel.Get(); side && model)
        side->SetLocalPosition(model->GetTransform()->LocalPosition());
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
    _enabled = true;
}

void BoomerangController::UnhookInput() {
    if (auto* input = _inputManager.Get()) {
        input->OnDrag.Detach(this, &BoomerangController::Move);
        input->OnSelected.Detach(this, &BoomerangController::OnObjectSelected);
        input->OnReleased.Detach(this, &BoomerangController::OnObjectRelease);
    }
}

void BoomerangController::Dispose() {
    UnhookInput();
    _discontinuousPlaying = false;
    _enabled = false;
    // Update has no test for the end of the flight: a speed of zero makes its forward step zero,
    // while the model's ease and spin would go on for as long as the component runs.
    _speed = 0.0f;
    _vibrationSpeed = StoppedPulseSeconds;
}

void BoomerangController::Stop() {
    UnhookInput();
    _discontinuousPlaying = false;
    _speed = 0.0f;
}

// Ends the flight by disabling the component rather than by clearing _speed, which keeps its
// value. Move also tests Enabled(), so later drags leave the steering target alone.
void BoomerangController::LateStop() {
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
    SetEnabled(false);
    if (auto* game = SpyDartMinigameManager::Instance()) game->FinishAnimation();
}

void BoomerangController::HandleBoomerangSkin() {
    auto* items = GameManager::RewardedObjectManager();
    int selected = items ? items->GetSelectedItem(Managers::MiniGameTypes::SpyDart) : 0;
    // Both skins are hidden before one is shown, so exactly one can be left visible whatever the
    // scene had active. An item other than RewardedSkinItem, or no item manager at all (0), shows
    // the default.
    if (auto* d = _defaultBoomerang.Get()) d->SetActive(false);
    if (auto* r = _rewardedBoomerang.Get()) r->SetActive(false);
    auto& shown = selected == RewardedSkinItem ? _rewardedBoomerang : _defaultBoomerang;
    if (auto* s = shown.Get()) s->SetActive(true);
}

void BoomerangController::Move(const engine::PointerEventData& data) {
    if (!Enabled()) return;
    auto* side = _sideMovementTransform.Get();
    if (!side) return;
    Vector3 p = side->LocalPosition();
    // With the default step and limits, a drag of 10 pixels from x = 0.9 asks for 0.9 + 0.5 = 1.4
    // and is held at 1.
    float x = Mathf::Clamp(p.x + data.Delta.x * _stepSize, _xMin, _xMax);
    float y = Mathf::Clamp(p.y + data.Delta.y * _stepSize, _yMin, _yMax);
    _charModelPos = Vector3(x, y, p.z);
    side->SetLocalPosition(_charModelPos);
    if (auto* forward = _forwardMovementTransform.Get()) {
        Vector3 euler = forward->LocalEulerAngles();
        // The roll is set from the clamped x, not added to the last one, so it can't build up over
        // many drags: x = 1 gives 20 degrees and x = -0.5 gives -10.
        euler.z = x * RollPerUnit;
        forward->SetLocalEulerAngles(euler);
    }
}

void BoomerangController::OnObjectSelected() {
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    _discontinuousPlaying = true;
}

void BoomerangController::OnObjectRelease() {
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
    _discontinuousPlaying = false;
}

void BoomerangController::Update() {
    float dt = engine::Time::DeltaTime();
    if (auto* forward = _forwardMovementTransform.Get())
        forward->Translate(Vector3::Forward() * (_speed * dt), engine::Space::Self);
    auto* side = _sideMovementTransform.Get();
    if (auto* model = CharacterModel.Get()) {
        auto* t = model->GetTransform();
        if (side) {
            // The smoothing time grows with the sensitivity: 5 gives 1 - 0.5^0.05, about 0.034 s,
            // and 100 gives 0.5 s, so a larger value makes the model trail the target longer. vel
            // carries the motion from one frame to the next and must not be reset between them.
            float smoothTime = 1.0f - std::pow(0.5f, ControlLerpSensitivity * 0.01f);
            t->SetLocalPosition(
                Vector3::SmoothDamp(t->LocalPosition(), side->LocalPosition(), vel, smoothTime, dt));
        }
        t->Rotate(_perSecond * dt, engine::Space::Self);
    }
    _elapsed += dt;
    // _elapsed also runs while no finger is down, so a press after a pause longer than the period
    // pulses on the next Update. It restarts from zero instead of keeping the remainder, which
    // means a long frame gives one pulse and not several.
    if (_elapsed >= _vibrationSpeed && _discontinuousPlaying) {
        _elapsed = 0.0f;
        Managers::VibrationManager::Vibrate(_vibrateSwitch ? HapticPattern::SoftImpact
                                                           : HapticPattern::MediumImpact);
        _vibrateSwitch = !_vibrateSwitch;
    }
}

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
