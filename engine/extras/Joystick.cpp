/*
 * Turns one pointer's press, drag and release into a stick direction of length at most 1. The
 * event handlers convert screen positions to the rect's local space and pass them to PointerDown,
 * PointerMove and PointerUp. Those check _pointer, where -1 means free, before Track or Release
 * updates the axes, places the handle and raises HandleMoved.
 */
#include "engine/extras/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool Joystick::ToArea(const Vector2& screen, Vector2& local) const {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (!rt) return false;
    auto* canvas = GetComponentInParent<ui::Canvas>();
    const Camera* cam = canvas ? canvas->EventCamera() : nullptr;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, cam, local);
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    Vector2 local;
    // Checking IsPressed first keeps a second finger from changing the area mid-drag. A successful
    // ToArea also proves the transform is a RectTransform, which the cast below relies on.
    if (IsPressed() || !ToArea(data.Position, local)) return;
    // The area is the rect as laid out now.
    SetArea(static_cast<RectTransform*>(GetTransform())->Rect());
    PointerDown(data.PointerId, local);
}

void Joystick::OnDrag(const PointerEventData& data) {
    Vector2 local;
    if (data.PointerId != _pointer || !ToArea(data.Position, local)) return;
    PointerMove(data.PointerId, local);
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (data.PointerId != _pointer) return;
    Vector2 local;
    // The release must go through even if the point cannot be converted; PointerUp ignores the
    // position.
    if (!ToArea(data.Position, local)) local = _center;
    PointerUp(data.PointerId, local);
}

void Joystick::PlaceHandle() {
    RectTransform* handle = Handle.Get();
    Transform* self = GetTransform();
    if (!handle || handle->IsDestroying() || !self) return;
    Vector2 at = _center + HandleOffset();
    handle->SetPosition(self->TransformPoint(Vector3(at.x, at.y, 0)));
}

void Joystick::SetArea(const Rect& area) {
    _area = area;
    // A held Floating stick keeps its press point as centre.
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
    // With Radius 100, an offset of (120, 160) becomes (1.2, 1.6), length 2, and is normalised to
    // (0.6, 0.8). A zero Radius gives no deflection instead of a division by zero.
    Vector2 offset = Radius > 0 ? (p - _center) / Radius : Vector2::Zero();
    _axes = offset.SqrMagnitude() > 1.0f ? offset.Normalized() : offset;
    PlaceHandle();
    HandleMoved.Raise(_center, HandleOffset());
}

void Joystick::Release() {
    // Cleared before the event, so listeners already see IsPressed as false.
    _pointer = -1;
    _axes = Vector2::Zero();
    _center = _area.Center();
    PlaceHandle();
    HandleMoved.Raise(_center, Vector2::Zero());
}

void Joystick::OnDisable() {
    if (IsPressed()) Release();
}

} // namespace engine
