#pragma once
// A sphere. Its radius takes the largest |scale| component.
#include "engine/physics3d/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& c);
    float Radius() const { return _radius; }
    void SetRadius(float r);

    ColliderShape Shape() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

} // namespace engine
