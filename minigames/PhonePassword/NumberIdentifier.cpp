/*
 * Reports pointer activity on one PIN button through events and tints its sprite to match.
 */
#include "minigames/PhonePassword/NumberIdentifier.h"
#include "engine/core/GameObject.h"

#include "game/Haptics/VibrationManager.h"

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

void NumberIdentifier::Awake() {
    // A renderer set in the template wins; otherwise the one on the same object is used.
    if (!_button.Get()) _button = GetComponent<engine::SpriteRenderer>();
}

void NumberIdentifier::OnPointerEnter(const engine::PointerEventData&) {
    // The light tint comes once until Reset, so a button already darkened by a click stays dark
    // when the finger returns.
    if (_queued) return;
    OnFingerEnter.Raise(ID);
    if (auto* button = _button.Get()) button->Color = HoverColor;
    _queued = true;
}

void NumberIdentifier::OnPointerClick(const engine::PointerEventData&) {
    // The listener handles the digit first, so the tap that completes the PIN still gets its dark
    // tint and knock.
    OnClick.Raise(ID);
    if (auto* button = _button.Get()) button->Color = PressedColor;
    Managers::VibrationManager::TransientVibration(1.0f, 1.0f);
}

void NumberIdentifier::SetColliderEnabled(bool enabled) {
    if (auto* c = _collider.Get()) c->SetEnabled(enabled);
}

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
