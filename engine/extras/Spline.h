#pragma once
// A centripetal Catmull-Rom curve through every control point (the ends
// extrapolated), control points being transforms re-read at each use. The
// arc-length table (64 samples a segment) is rebuilt whenever a point moved.
// Distances are along the curve, from the first point.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class Spline : public Component {
public:
    static constexpr int SamplesPerSegment = 64;

    void SetControlPoints(std::vector<Ref<Transform>> points);
    const std::vector<Ref<Transform>>& ControlPoints() const { return _points; }

    float Length();
    // Clamped to [0, Length].
    Vector3 PointAtDistance(float distance);
    // Unit tangent; (0, 0, 1) on a curve of no length.
    Vector3 TangentAtDistance(float distance);
    // u in [0, 1] over the whole curve by parameter (not by length).
    Vector3 Evaluate(float u);
    // count points evenly spaced by length, ends included.
    std::vector<Vector3> Sample(int count);

    // Bumped whenever the curve changed (a point moved, added or gone).
    uint32_t Version();

private:
    void Refresh();
    Vector3 SegmentPoint(size_t segment, float t) const;
    float ParamAtDistance(float distance, size_t& segment) const;

    std::vector<Ref<Transform>> _points;
    std::vector<Vector3> _cached; // positions the table was built from
    std::vector<float> _table;    // cumulative length at each sample
    uint32_t _version = 0;
    bool _dirty = true;
};

} // namespace engine
