/*
 * Copies evenly spaced spline points into a line, but only when the spline's version differs from
 * the one last drawn.
 */
#include "engine/extras/SplineRenderer.h"

#include "engine/extras/Spline.h"
#include "engine/render/LineRenderer.h"

namespace engine {

void SplineRenderer::SetSpline(Spline* spline) {
    _spline = Ref<Spline>(spline);
    // Versions belong to one spline, so an equal number on another would otherwise pass as already
    // drawn.
    _drawn = false;
}

void SplineRenderer::SetLine(LineRenderer* line) {
    _line = Ref<LineRenderer>(line);
    _drawn = false;
}

void SplineRenderer::LateUpdate() {
    Spline* s = _spline.Get();
    LineRenderer* line = _line.Get();
    if (!s || !line || s->IsDestroying() || line->IsDestroying()) return;
    uint32_t v = s->Version();
    if (_drawn && v == _drawnVersion) return;
    auto pts = s->Sample(Samples);
    line->SetPositionCount(int(pts.size()));
    line->SetPositions(pts);
    _drawnVersion = v;
    _drawn = true;
}

} // namespace engine
