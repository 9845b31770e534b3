#pragma once
// The on-screen joystick's logic, in canvas units. It captures one pointer
// from its press inside Area until its release; Horizontal and Vertical are
// the offset from the centre over Radius, clamped to the unit circle.
// Fixed mode centres on the area, Floating on the press. Release returns
// (0, 0) and recentres the handle. Several joysticks work independently.
//
// As a UI component it sits on a RectTransform with a raycast-target graphic
// (its area): the pointer down, drag and up handlers take the pointer's
// screen position into the rect's local space (through the canvas's event
// camera), the rect is the area, and the Handle, when set, is placed at
// centre + offset in that space, so it follows the finger inside Radius.
// PointerDown / PointerMove / PointerUp take area positions directly (code
// without a rect, tests). HandleMoved tells (centre, offset) after every change.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

enum class JoystickMode { Fixed, Floating };

class Joystick : public Component, public IPointerDown, public IDrag, public IPointerUp {
public:
    float Radius = 100.0f;
    JoystickMode Mode = JoystickMode::Fixed;
    // Moved to follow the finger (null: only HandleMoved reports it).
    Ref<RectTransform> Handle;

    // The raycast-target area in canvas units.
    Rect Area() const { return _area; }
    void SetArea(const Rect& area);

    // True when this press is captured (inside the area, no pointer held yet).
    bool PointerDown(int pointerId, const Vector2& canvasPosition);
    void PointerMove(int pointerId, const Vector2& canvasPosition);
    void PointerUp(int pointerId, const Vector2& canvasPosition);

    float Horizontal() const { return _axes.x; }
    float Vertical() const { return _axes.y; }
    Vector2 Direction() const { return _axes; }
    bool IsPressed() const { return _pointer >= 0; }
    int PointerId() const { return _pointer; }
    // Where the stick is centred now (canvas units).
    Vector2 Center() const { return _center; }
    // The handle's offset from the centre, at most Radius long.
    Vector2 HandleOffset() const { return _axes * Radius; }

    // (centre, handle offset) after every change: the view's hook.
    Event<Vector2, Vector2> HandleMoved;

    void OnDisable() override;

    // The UI seam: positions from the event system, in screen pixels.
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

private:
    void Release();
    void Track(const Vector2& p);
    void PlaceHandle();
    // The screen point in this object's rect space; false without a rect or off its plane.
    bool ToArea(const Vector2& screen, Vector2& local) const;
    Rect _area{0, 0, 200, 200};
    Vector2 _center{100, 100};
    Vector2 _axes;
    int _pointer = -1;
};

} // namespace engine
