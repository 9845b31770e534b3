/*
 * Ties a collider to World2D: enabling adds it, disabling or destruction removes it, and offset
 * and material changes are reported while it has a record there.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/physics2d/internal/World2D.h"

#include <algorithm>

namespace engine {

using physics2d::World2D;

Collider2D::~Collider2D() {
    if (_rec) World2D::Get().RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    World2D::Get().AddCollider(*this);
}
void Collider2D::OnDisable() {
    World2D::Get().RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
}

void Collider2D::SetOffset(const Vector2& offset) {
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float f) {
    // Negative values become 0, and so does NaN, because max keeps its first argument when the
    // comparison fails.
    _friction = std::max(0.0f, f);
    ShapeChanged();
}

void Collider2D::SetBounciness(float b) {
    _bounciness = std::clamp(b, 0.0f, 1.0f);
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // Without a record the new value simply stays in its field.
    if (_rec) World2D::Get().ColliderChanged(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return World2D::Get().AttachedBody(*this);
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    return World2D::Get().ColliderContains(*this, point);
}

} // namespace engine
