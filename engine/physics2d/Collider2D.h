#pragma once
// Base of the 2D colliders, in the world xy plane (1 unit = 1 m). A collider
// joins the scene's 2D world while it is active and enabled and leaves it
// silently otherwise. Without a Rigidbody2D of its own it belongs to the
// nearest ancestor body; without any body it is static and follows its
// transform. Geometry changes are applied before the next step or query;
// every rebuild wakes the bodies around the old and the new geometry.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class Rigidbody2D;
namespace physics2d {
struct Collider2DRec;
class World2D;
} // namespace physics2d

// What a collider looks like to the world, in its local space before scale.
struct Collider2DShape {
    enum class Kind { Circle, Box, Polygons, Edges };
    Kind Type = Kind::Circle;
    Vector2 Offset;
    float Radius = 0.5f;
    Vector2 Size{1, 1};
    // Polygons: convex pieces of at most 8 vertices. Edges: a polyline.
    std::vector<std::vector<Vector2>> Pieces;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A sensor: reports triggers and pushes nothing.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector2 Offset() const { return _offset; }
    void SetOffset(const Vector2& offset);
    float Friction() const { return _friction; }
    void SetFriction(float f);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float b);

    Rigidbody2D* AttachedRigidbody() const;
    // Whether the world point lies inside (edges: within their skin).
    bool OverlapPoint(const Vector2& point) const;

    virtual Collider2DShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShapeChanged();

private:
    friend class physics2d::World2D;
    physics2d::Collider2DRec* _rec = nullptr;
    bool _isTrigger = false;
    Vector2 _offset;
    float _friction = 0.4f;
    float _bounciness = 0.0f;
};

} // namespace engine
