#pragma once
// One hit of a ray or sphere cast.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The body's transform when the collider has one, else the collider's.
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    // Triangle meshes only; -1 and zeros on other shapes.
    int triangleIndex = -1;
    Vector3 barycentricCoordinate;
    Vector2 textureCoord;
};

} // namespace engine
