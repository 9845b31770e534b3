#pragma once
// The invisible virtual joystick both ratio inputs share: one finger on the
// screen turns into a ratio inside a circle of screen pixels. A drag past the
// circle drags the circle along, so the ratio never grows past length 1 and
// moving back lowers it at once. The radius is a fifth of the screen width,
// taken once at construction (a later resize keeps it), and at least one
// pixel so a tiny or headless screen never divides by zero.
//
// Multi-touch is on: a second finger never presses, and when the tracked
// finger lifts with another down, the other takes over silently; its next
// drag is measured against the old circle (the ratio may jump).
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Input/PlayerInputBase.h"

class JoystickRatio_InputBase : public PlayerInputBase {
public:
    JoystickRatio_InputBase();

    // The radius for a screen this many pixels wide.
    static float RadiusForScreenWidth(int widthPixels);

    // (ratio x, ratio y, 0) on every drag of the tracked finger.
    engine::Event<engine::Vector3> OnDragging;
    engine::Event<> OnRelease;
    // (pointer delta x, pointer delta y, 0) of the press.
    engine::Event<engine::Vector3> OnSelected;

    // (finger - centre) / radius: the joystick's output.
    engine::Vector2 currentDeltaRatio;

    const engine::Vector2& DpadCenter() const { return _dpadCenter; }
    float DpadRadius() const { return _dpadRadius; }
    const engine::Vector2& CurrentClickPosition() const { return _currentClickPosition; }
    float CurrentDistance() const { return _currentDistance; }

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override;
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = true; }

    engine::Vector2 RatioAt(const engine::Vector2& position) const;
    void RaiseSelected(const engine::PointerEventData& data);

    engine::Vector2 _dpadCenter;
    float _dpadRadius = 1.0f;
    engine::Vector2 _currentClickPosition;
    float _currentDistance = 0.0f;
};
