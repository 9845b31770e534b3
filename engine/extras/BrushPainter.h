#pragma once
// Paints a disc where a ray from the object along Direction meets a
// surface, with strokes joined from the previous frame's point on the same
// surface (so a fast brush leaves no gaps).
#include "engine/extras/Painting.h"

namespace engine {

class BrushPainter : public Painter {
public:
    Vector3 Direction = Vector3::Down(); // world space
    float Radius = 4.0f;                 // texels
    Color32 Color{255, 255, 255, 255};
    float MaxDistance = 1000.0f;
    int LayerMask = -1;

    void Paint() override;

protected:
    void OnDisable() override;

private:
    Ref<PaintableSurface> _last;
    std::optional<Vector2> _lastUV;
};

} // namespace engine
