#pragma once
// An oriented box. Scale applies per axis.
#include "engine/physics3d/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& c);
    Vector3 Size() const { return _size; }
    // Negative components are taken as their absolute value.
    void SetSize(const Vector3& s);

    ColliderShape Shape() const override;

private:
    Vector3 _center;
    Vector3 _size{1, 1, 1};
};

} // namespace engine
