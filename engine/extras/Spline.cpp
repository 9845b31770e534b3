/*
 * Turns control transforms into a smooth curve that can be read by distance or by parameter. The
 * public queries call Refresh first, which re-reads the positions and, if they differ from the
 * cached ones, rebuilds the length table and bumps the version. SegmentPoint and ParamAtDistance
 * work on that cache alone, so they must run after Refresh.
 */
#include "engine/extras/Spline.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Knot step of the centripetal parameterisation (alpha = 0.5).
float Knot(const Vector3& a, const Vector3& b) {
    // The square root of the distance is the knot step, so points 4 apart give 2. The floor keeps
    // the divisions in SegmentPoint away from zero.
    float d = std::sqrt(Vector3::Distance(a, b));
    return d < 1e-4f ? 1e-4f : d;
}

} // namespace

void Spline::SetControlPoints(std::vector<Ref<Transform>> points) {
    _points = std::move(points);
    _dirty = true;
}

void Spline::Refresh() {
    std::vector<Vector3> now;
    now.reserve(_points.size());
    for (auto& r : _points)
        if (Transform* t = r.Get(); t && !t->IsDestroying()) now.push_back(t->Position());
    // Positions are compared exactly, so the smallest move rebuilds; a destroyed point shows up as
    // a changed size.
    if (!_dirty && now.size() == _cached.size()) {
        bool same = true;
        for (size_t i = 0; i < now.size() && same; ++i)
            same = now[i].x == _cached[i].x && now[i].y == _cached[i].y && now[i].z == _cached[i].z;
        if (same) return;
    }
    _cached = std::move(now);
    _dirty = false;
    ++_version;
    _table.clear();
    if (_cached.size() < 2) return;
    size_t segments = _cached.size() - 1;
    // Three points make 2 * 64 + 1 = 129 entries, with entry 64 at the end of the first segment.
    _table.reserve(segments * SamplesPerSegment + 1);
    _table.push_back(0);
    Vector3 prev = _cached[0];
    for (size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= SamplesPerSegment; ++k) {
            Vector3 p = SegmentPoint(s, float(k) / float(SamplesPerSegment));
            _table.push_back(_table.back() + Vector3::Distance(prev, p));
            prev = p;
        }
    }
}

Vector3 Spline::SegmentPoint(size_t s, float t) const {
    size_t n = _cached.size();
    const Vector3& p1 = _cached[s];
    const Vector3& p2 = _cached[s + 1];
    if ((p2 - p1).SqrMagnitude() < 1e-12f) return p1; // a repeated point: no segment
    // An end segment lacks an outer neighbour, so one is made by mirroring: points at 0 and 3 give
    // -3 before and 6 after.
    Vector3 p0 = s > 0 ? _cached[s - 1] : p1 * 2.0f - p2;
    Vector3 p3 = s + 2 < n ? _cached[s + 2] : p2 * 2.0f - p1;
    // Barry and Goldman's pyramid over the centripetal knots.
    float t0 = 0, t1 = t0 + Knot(p0, p1), t2 = t1 + Knot(p1, p2), t3 = t2 + Knot(p2, p3);
    float u = t1 + (t2 - t1) * t;
    Vector3 a1 = p0 * ((t1 - u) / (t1 - t0)) + p1 * ((u - t0) / (t1 - t0));
    Vector3 a2 = p1 * ((t2 - u) / (t2 - t1)) + p2 * ((u - t1) / (t2 - t1));
    Vector3 a3 = p2 * ((t3 - u) / (t3 - t2)) + p3 * ((u - t2) / (t3 - t2));
    Vector3 b1 = a1 * ((t2 - u) / (t2 - t0)) + a2 * ((u - t0) / (t2 - t0));
    Vector3 b2 = a2 * ((t3 - u) / (t3 - t1)) + a3 * ((u - t1) / (t3 - t1));
    return b1 * ((t2 - u) / (t2 - t1)) + b2 * ((u - t1) / (t2 - t1));
}

float Spline::Length() {
    Refresh();
    return _table.empty() ? 0.0f : _table.back();
}

float Spline::ParamAtDistance(float distance, size_t& segment) const {
    float d = std::clamp(distance, 0.0f, _table.back());
    auto it = std::lower_bound(_table.begin(), _table.end(), d);
    // At least 1, so that entry i - 1 exists even at distance 0, where lower_bound returns the
    // first entry.
    size_t i = size_t(std::max<ptrdiff_t>(1, it - _table.begin()));
    i = std::min(i, _table.size() - 1);
    float a = _table[i - 1], b = _table[i];
    float f = b > a ? (d - a) / (b - a) : 0.0f;
    float sample = float(i - 1) + f; // in sample units from the start
    // In sample units, 96.5 is segment 1 at (96.5 - 64) / 64 = 0.508. The cap matters at the very
    // end: 128 on two segments would name segment 2, and becomes segment 1 at 1.0.
    segment = std::min(size_t(sample / float(SamplesPerSegment)), _cached.size() - 2);
    return std::clamp((sample - float(segment * SamplesPerSegment)) / float(SamplesPerSegment), 0.0f, 1.0f);
}

Vector3 Spline::PointAtDistance(float distance) {
    Refresh();
    if (_cached.empty()) return GetTransform()->Position();
    if (_cached.size() == 1) return _cached[0];
    size_t s = 0;
    float t = ParamAtDistance(distance, s);
    return SegmentPoint(s, t);
}

Vector3 Spline::TangentAtDistance(float distance) {
    Refresh();
    if (_cached.size() < 2 || _table.back() <= 1e-6f) return Vector3::Forward();
    float len = _table.back();
    float h = std::max(1e-3f, len * 1e-4f);
    // A central difference, which becomes one-sided at either end because of the clamps.
    float a = std::clamp(distance - h, 0.0f, len), b = std::clamp(distance + h, 0.0f, len);
    Vector3 d = PointAtDistance(b) - PointAtDistance(a);
    return d.SqrMagnitude() > 0 ? d.Normalized() : Vector3::Forward();
}

Vector3 Spline::Evaluate(float u) {
    Refresh();
    if (_cached.empty()) return GetTransform()->Position();
    if (_cached.size() == 1) return _cached[0];
    float x = std::clamp(u, 0.0f, 1.0f) * float(_cached.size() - 1);
    // With four points, u = 0.5 gives x = 1.5, the middle of segment 1; u = 1 gives 3, capped to
    // segment 2 at t = 1.
    size_t s = std::min(size_t(x), _cached.size() - 2);
    return SegmentPoint(s, x - float(s));
}

std::vector<Vector3> Spline::Sample(int count) {
    std::vector<Vector3> out;
    if (count <= 0) return out;
    float len = Length();
    // Five points on a length of 8 lie at 0, 2, 4, 6 and 8; a single one lies at the start.
    for (int i = 0; i < count; ++i)
        out.push_back(PointAtDistance(count == 1 ? 0.0f : len * float(i) / float(count - 1)));
    return out;
}

uint32_t Spline::Version() {
    Refresh();
    return _version;
}

} // namespace engine
