/*
 * Casts one ray per Paint and strokes the hit surface's texture, joining to the last hit's UV only
 * if that hit was on the same surface; a miss or disabling breaks the line.
 */
#include "engine/extras/BrushPainter.h"

#include "engine/core/GameObject.h"

namespace engine {

void BrushPainter::OnDisable() {
    Painter::OnDisable();
    _last.Reset();
    _lastUV.reset();
}

void BrushPainter::Paint() {
    auto hit = Painting::Raycast(Ray(GetTransform()->Position(), Direction), MaxDistance, LayerMask);
    if (!hit) {
        _last.Reset();
        _lastUV.reset();
        return;
    }
    PaintableTexture* target = hit->Surface->Target();
    std::optional<Vector2> from;
    if (_last.Get() == hit->Surface) from = _lastUV;
    Painting::Stroke(*target, from, hit->UV, Radius, Color);
    _last = hit->Surface;
    _lastUV = hit->UV;
}

} // namespace engine
