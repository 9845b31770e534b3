/*
 * Counts the pointers over and pressed on a button and turns those counts, together with whether
 * it may be used, into a tint. Pointer events change the counts and retint at once, and LateUpdate
 * retints as well. Clicks from the event system and from code both go through Press, which decides
 * whether OnClick runs.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Button::IsInteractable() const {
    return Interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

Graphic* Button::Target() const {
    if (Graphic* g = TargetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = Target();
    if (!g || Transition != ButtonTransition::ColorTint) return;
    engine::Color c = Colors.NormalColor;
    // Order matters: disabled wins over pressed, and pressed over hovered.
    if (!IsInteractable())
        c = Colors.DisabledColor;
    else if (_pressed > 0)
        c = Colors.PressedColor;
    else if (_hovered > 0)
        c = Colors.HighlightedColor;
    g->SetTint(c * Colors.ColorMultiplier);
}

void Button::OnPointerDown(const PointerEventData&) {
    ++_pressed;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    // With two pointers down, one release leaves the button pressed. The check keeps a release
    // that arrives after OnDisable cleared the count from going below zero.
    if (_pressed > 0) --_pressed;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnPointerEnter(const PointerEventData&) {
    ++_hovered;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
    if (_hovered > 0) --_hovered;
    ApplyTint();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || IsDestroying() || !IsInteractable()) return;
    OnClick.Invoke();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    // Events missed while disabled would otherwise leave the button stuck as pressed or hovered.
    _pressed = 0;
    _hovered = 0;
    if (Graphic* g = Target(); g && Transition == ButtonTransition::ColorTint) g->SetTint(Colors.NormalColor);
}

// Interactable is a plain field and canvas groups can change without telling the button, so the
// tint is worked out again here.
void Button::LateUpdate() {
    ApplyTint();
}

} // namespace engine::ui
