#pragma once
// Base of the 3D colliders. A collider joins the scene's physics world while
// it is active and enabled, and leaves it silently otherwise (no exit
// callbacks). Without a Rigidbody of its own it belongs to the nearest
// ancestor Rigidbody as part of a compound; without any body it is static and
// follows its transform. Setters take effect at the next step or query.
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
namespace physics3d {
struct ColliderRec;
class World3D;
} // namespace physics3d

// What a collider looks like to the world: filled by each collider type.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
    Kind Type = Kind::Box;
    Vector3 Center;
    Vector3 Size{1, 1, 1};      // box: full size
    float Radius = 0.5f;        // sphere, capsule
    float Height = 2.0f;        // capsule: total height, caps included
    int Axis = 1;               // capsule: 0 x, 1 y, 2 z
    const void* Mesh = nullptr; // PhysicsMesh for the mesh kinds
};

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    // Switchable at run time; a switch ends the collider's pairs silently.
    void SetIsTrigger(bool trigger);
    float Friction() const { return _friction; }
    void SetFriction(float f);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float b);

    // World-space box around the shape at the current transform; an empty
    // box at the position while the collider is disabled or inactive.
    Bounds GetBounds() const;
    // The body this collider moves with: its own or the nearest enabled
    // ancestor's; null for a static collider.
    Rigidbody* AttachedRigidbody() const;

    // The shape in the collider's local space, before scale.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Geometry changed: the world rebuilds the shape before the next step or query.
    void ShapeChanged();

private:
    friend class physics3d::World3D;
    physics3d::ColliderRec* _rec = nullptr;
    bool _isTrigger = false;
    float _friction = 0.6f;
    float _bounciness = 0.0f;
};

} // namespace engine
