#pragma once
// A clickable control. A click is a press and release on the same
// interactable, enabled button (the event system decides "same"). OnClick
// runs its data listeners first (BoundEvent), then the code listeners.
// With ColorTint the target graphic (the graphic on the button's object
// unless set) is tinted by state: normal, pressed, disabled.
#include "engine/core/TypeRegistry.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class ButtonClickedEvent : public BoundEvent {
public:
    // The code listeners; data listeners stay.
    void RemoveAllListeners() { Code.Clear(); }
};

struct ColorBlock {
    engine::Color NormalColor = engine::Color::White();
    engine::Color HighlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    engine::Color PressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    engine::Color DisabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float ColorMultiplier = 1.0f;
};

enum class ButtonTransition { None, ColorTint };

class Button : public Component,
               public IPointerDown,
               public IPointerUp,
               public IPointerClick,
               public IPointerEnter,
               public IPointerExit {
public:
    bool Interactable = true;
    ButtonClickedEvent OnClick;
    ButtonTransition Transition = ButtonTransition::ColorTint;
    ColorBlock Colors;
    Ref<Graphic> TargetGraphic;

    // Interactable, and allowed by the canvas groups above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed > 0; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    // Clicks as if tapped (tests, keyboard shortcuts): only when interactable and enabled.
    void Press();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyTint();
    Graphic* Target() const;
    int _pressed = 0;
    int _hovered = 0;
};

} // namespace engine::ui
