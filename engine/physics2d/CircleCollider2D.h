#pragma once
// A circle. Its radius takes the larger |scale| of x and y.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float r);
    Collider2DShape Shape() const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
