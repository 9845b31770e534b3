#pragma once
// One hit of a 2D ray.
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // Of the cast distance.
    float fraction = 0.0f;
};

} // namespace engine
