/*
 * Holds the capsule's settings, hands them out as a ColliderShape along local y, and leaves the
 * sweep of a move to World3D; geometry setters call ShapeChanged, the slope limit is only stored.
 */
#include "engine/physics3d/CharacterController.h"

#include "engine/physics3d/internal/World3D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CharacterController::SetCenter(const Vector3& c) {
    _center = c;
    ShapeChanged();
}
void CharacterController::SetRadius(float r) {
    // The floor keeps the capsule from collapsing: -0.5 is stored as 0.5, and 0 as 0.001.
    _radius = std::max(0.001f, std::fabs(r));
    ShapeChanged();
}
void CharacterController::SetHeight(float h) {
    _height = std::fabs(h);
    ShapeChanged();
}
void CharacterController::SetSlopeLimit(float degrees) {
    _slopeLimit = std::clamp(degrees, 0.0f, 180.0f);
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.Type = ColliderShape::Kind::Capsule;
    s.Center = _center;
    s.Radius = _radius;
    s.Height = _height;
    s.Axis = 1;
    return s;
}

CollisionFlags CharacterController::Move(const Vector3& displacement) {
    return physics3d::World3D::Get().MoveController(*this, displacement);
}

} // namespace engine
