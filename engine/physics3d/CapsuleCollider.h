#pragma once
// A capsule along one local axis. Height is the total length, caps
// included; it never gets shorter than the diameter. The radius takes the
// larger |scale| of the two cross axes, the height the main axis.
#include "engine/physics3d/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& c);
    float Radius() const { return _radius; }
    void SetRadius(float r);
    float Height() const { return _height; }
    void SetHeight(float h);
    Direction Axis() const { return _axis; }
    void SetAxis(Direction axis);

    ColliderShape Shape() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    Direction _axis = Direction::Y;
};

} // namespace engine
