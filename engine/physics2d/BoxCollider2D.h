#pragma once
// A rectangle; scale and rotation apply to its corners.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(const Vector2& size);
    Collider2DShape Shape() const override;

private:
    Vector2 _size{1, 1};
};

} // namespace engine
