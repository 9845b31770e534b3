#pragma once
// Draws a Spline through a LineRenderer: 32 points evenly spaced along it,
// refreshed whenever the curve changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

class LineRenderer;
class Spline;

class SplineRenderer : public Component {
public:
    static constexpr int Samples = 32;
    void SetSpline(Spline* spline);
    void SetLine(LineRenderer* line);
    void LateUpdate() override;

private:
    Ref<Spline> _spline;
    Ref<LineRenderer> _line;
    uint32_t _drawnVersion = 0;
    bool _drawn = false;
};

} // namespace engine
