#pragma once
// The on-screen joystick's logic, in canvas units. It captures one pointer
// from its press inside Area until its release; Horizontal and Vertical are
// the offset from the centre over Radius, clamped to the unit circle.
// Fixed mode centres on the area, Floating on the press. Release returns
// (0, 0) and recentres the handle. Several joysticks work independently.
//
// The pointer seam: the UI's pointer handlers (down, drag, up on the
// raycast-target area) call PointerDown / PointerMove / PointerUp with
// canvas positions; tests call them directly. The visual seam: HandleMoved
// tells the handle's offset from the centre, which a view applies to the
// Handle's anchored position.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class JoystickMode { Fixed, Floating };

class Joystick : public Component {
public:
    float Radius = 100.0f;
    JoystickMode Mode = JoystickMode::Fixed;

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

private:
    void Release();
    void Track(const Vector2& p);
    Rect _area{0, 0, 200, 200};
    Vector2 _center{100, 100};
    Vector2 _axes;
    int _pointer = -1;
};

} // namespace engine
