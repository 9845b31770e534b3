#pragma once
// One drawn connection of the board. The stored points are where the line
// runs (slot centres, or a cut half's drawn ends); the flags say which end
// lies on a target slot, whose gap a later cut must keep.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

namespace DotSync {

struct Line {
    Line() = default;
    Line(const engine::Vector3& start, const engine::Vector3& end, engine::LineRenderer* renderer,
         bool needsToChange1, bool needsToChange2)
        : StartPoint(start), EndPoint(end), LineRenderer(renderer), NeedsToChange1(needsToChange1),
          NeedsToChange2(needsToChange2) {}

    engine::Vector3 StartPoint;
    engine::Vector3 EndPoint;
    engine::Ref<engine::LineRenderer> LineRenderer;
    bool NeedsToChange1 = false;
    bool NeedsToChange2 = false;
};

} // namespace DotSync
