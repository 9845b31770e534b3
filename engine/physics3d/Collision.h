#pragma once
// What a collision callback receives, seen from the receiving side: the
// other collider, its body and object, and the contacts with normals
// pointing from the other collider towards the receiver.
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 Point;
    Vector3 Normal;
    // Negative while the shapes penetrate.
    float Separation = 0.0f;
};

struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    std::vector<ContactPoint> contacts;
    // The other side's velocity at the contact minus the receiver's.
    Vector3 relativeVelocity;
    // Total impulse the solver applied to the receiver in this step.
    Vector3 impulse;
};

} // namespace engine
