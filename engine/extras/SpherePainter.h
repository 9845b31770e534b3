#pragma once
// Paints every texel whose point on a surface's mesh lies inside a world
// sphere around the object. Surfaces are the enabled PaintableSurfaces
// whose object has a MeshFilter with UVs.
#include "engine/extras/Painting.h"

namespace engine {

class SpherePainter : public Painter {
public:
    float Radius = 0.5f; // world units
    Color32 Color{255, 255, 255, 255};

    void Paint() override;
};

} // namespace engine
