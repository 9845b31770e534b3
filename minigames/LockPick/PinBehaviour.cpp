/*
 * Measures the pin body's distance from SweetPoint each frame and turns it into haptics, colour
 * and a hold timer. The body is moved from outside; this code only reads its position until the
 * pin is set, then reports through PinUnlocked.
 */
#include "minigames/LockPick/PinBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"

#include <cmath>

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

// Falls back to the component's own transform when no separate pin body is assigned.
engine::Transform* PinBehaviour::Body() const {
    auto* pin = Pin.Get();
    return pin ? pin->GetTransform() : GetTransform();
}

float PinBehaviour::PinCoordinate() const {
    return AxisOf(Body()->LocalPosition(), _variant.PinAxis);
}

float PinBehaviour::Distance() const {
    return std::fabs(PinCoordinate() - SweetPoint);
}

void PinBehaviour::Start() {
    _initialYPosition = PinCoordinate();
}

void PinBehaviour::Update() {
    if (!_enabled) return;
    float d = Distance();
    float dt = engine::Time::DeltaTime();
    auto* pick = _lockPickController.Get();
    if (pick && pick->OnSelected) {
        _elapsed += dt;
        Pulse(d);
    }
    Tint(d);
    if (d < _variant.SetTolerance) {
        if (!_finished) _timer += dt;
        // The comparison is strict: at 0.02 s a frame, 12 frames give 0.24 and the 13th sets the
        // pin.
        if (_timer > HoldSeconds && !_finished) {
            // Both flags change before Raise, so listeners already see a finished pin and it
            // cannot be raised twice.
            _finished = true;
            _enabled = false;
            PinUnlocked.Raise();
            AssignToParent();
            Managers::VibrationManager::Vibrate(HapticPattern::Success);
        }
    } else {
        _timer = 0.0f;
    }
}

void PinBehaviour::Pulse(float d) {
    // At d = 0.03 the pin tumbler is held at the 0.05 s minimum, while the window's scale of 10
    // gives 0.3 s.
    float interval = engine::Mathf::Clamp(_variant.HapticDistanceScale * d, MinPulseSeconds, MaxPulseSeconds);
    if (_elapsed < interval) return;
    _elapsed = 0.0f;
    Managers::VibrationManager::TransientVibration(1.0f, 1.0f);
}

void PinBehaviour::Tint(float d) {
    auto* renderer = _meshRenderer.Get();
    if (!renderer) return;
    // The pin's own copy, made once: the pins share one material in the template.
    if (!_material) _material = renderer->Material();
    if (!_material) return;
    engine::Color c = _material->Color();
    // At d = 0.07 green is 0.8 for the pin tumbler and 0 for the window.
    c.g = _variant.GreenAtSweetPoint - _variant.GreenPerDistance * d;
    if (!_variant.KeepsPinAlpha) c.a = 1.0f;
    _material->SetColor(c);
}

void PinBehaviour::AssignToParent() {
    auto* parent = _lockParent.Get();
    if (!parent) return;
    if (auto* top = Top.Get()) top->GetTransform()->SetParent(parent, true);
    if (_variant.ReparentsPinObject)
        if (auto* grand = parent->Parent()) GetTransform()->SetParent(grand, true);
}

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
