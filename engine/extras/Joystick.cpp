#include "engine/extras/Joystick.h"

namespace engine {

void Joystick::SetArea(const Rect& area) {
    _area = area;
    if (!IsPressed() || Mode == JoystickMode::Fixed) _center = area.Center();
}

bool Joystick::PointerDown(int pointerId, const Vector2& p) {
    if (IsPressed() || pointerId < 0 || !IsActiveAndEnabled()) return false;
    if (p.x < _area.xMin() || p.x > _area.xMax() || p.y < _area.yMin() || p.y > _area.yMax()) return false;
    _pointer = pointerId;
    _center = Mode == JoystickMode::Floating ? p : _area.Center();
    Track(p);
    return true;
}

void Joystick::PointerMove(int pointerId, const Vector2& p) {
    if (pointerId != _pointer || _pointer < 0) return;
    Track(p);
}

void Joystick::PointerUp(int pointerId, const Vector2&) {
    if (pointerId != _pointer || _pointer < 0) return;
    Release();
}

void Joystick::Track(const Vector2& p) {
    Vector2 offset = Radius > 0 ? (p - _center) / Radius : Vector2::Zero();
    _axes = offset.SqrMagnitude() > 1.0f ? offset.Normalized() : offset;
    HandleMoved.Raise(_center, HandleOffset());
}

void Joystick::Release() {
    _pointer = -1;
    _axes = Vector2::Zero();
    _center = _area.Center();
    HandleMoved.Raise(_center, Vector2::Zero());
}

void Joystick::OnDisable() {
    if (IsPressed()) Release();
}

} // namespace engine
