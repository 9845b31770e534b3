#pragma once
// Paints where each pressed pointer's ray from Camera meets a surface, a
// stroke per finger joined from its previous point on the same surface.
#include "engine/extras/Painting.h"
#include "engine/render/Camera.h"

#include <map>

namespace engine {

class PointerPainter : public Painter {
public:
    Ref<engine::Camera> Camera;
    float Radius = 4.0f; // texels
    Color32 Color{255, 255, 255, 255};
    int LayerMask = -1;

    void Paint() override;

protected:
    void OnDisable() override;

private:
    struct Last {
        Ref<PaintableSurface> Surface;
        Vector2 UV;
    };
    std::map<int, Last> _last;
};

} // namespace engine
