#pragma once
// A camera-facing strip through points, for lines and trails.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/detail/DrawCollector.h"

#include <span>

namespace engine::detail {

struct StripPoint {
    Vector3 Position;
    float Width;
    Color32 Color;
    float U;
};

// Appends vertices and indices to the collector's dynamic geometry; with
// loop the last point joins the first.
void BuildStrip(DrawCollector& out, std::span<const StripPoint> points, bool loop);

} // namespace engine::detail
