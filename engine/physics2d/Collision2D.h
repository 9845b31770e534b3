#pragma once
// What a 2D collision callback receives. As the game code expects:
// `collider` is the other (incoming) collider and `otherCollider` the
// receiver's own; `rigidbody` is the other's body. Normals point from the
// other collider towards the receiver.
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
};

struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<ContactPoint2D> contacts;
    // The other side's velocity at the contact minus the receiver's.
    Vector2 relativeVelocity;
};

} // namespace engine
