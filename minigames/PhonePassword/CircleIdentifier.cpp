/*
 * Turns pointer messages on one circle into events for the pattern stage and keeps the circle's
 * colour in step with its entered flag.
 */
#include "minigames/PhonePassword/CircleIdentifier.h"

#include "game/Haptics/VibrationManager.h"

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

void CircleIdentifier::OnPointerEnter(const engine::PointerEventData&) {
    if (_queued) return;
    // Listeners run before the paint, so the circle that solves the pattern still turns green
    // after its collider has been switched off.
    OnFingerEnter.Raise(ID);
    Paint(Green);
    _queued = true;
    Managers::VibrationManager::TransientVibration(HapticIntensity, HapticSharpness);
}

void CircleIdentifier::OnPointerUp(const engine::PointerEventData&) {
    // Raised whether or not the circle was entered; the listener decides what the lift means.
    OnFingerUp.Raise();
}

void CircleIdentifier::ResetCircle() {
    _queued = false;
    Paint(engine::Color::White());
}

void CircleIdentifier::SetColliderEnabled(bool enabled) {
    if (auto* c = _collider.Get()) c->SetEnabled(enabled);
}

void CircleIdentifier::Paint(const engine::Color& color) {
    if (auto* inner = _inner.Get()) inner->Color = color;
    if (auto* outer = _outer.Get()) outer->Color = color;
}

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
