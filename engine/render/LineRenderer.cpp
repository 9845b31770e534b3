/*
 * Turns a list of points into a strip whose width and colour run from start to end. _count says
 * how many points are in use, while _positions may hold more but not fewer, which lets the other
 * methods index below _count freely. Points are stored as given and pass through the transform
 * when read for bounds or drawing, unless UseWorldSpace is set.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/detail/Strip.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    _count = std::max(0, count);
    // Shrinking keeps the stored points, so raising the count again brings them back.
    if (int(_positions.size()) < _count) _positions.resize(size_t(_count), Vector3::Zero());
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= _count) {
        Log::Error(LogContext{DebugName()}, "SetPosition({0}) refused: the line has {1} positions", index,
                   _count);
        return;
    }
    _positions[size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < _count ? _positions[size_t(index)] : Vector3::Zero();
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // The count stays as it is: points beyond it are stored but not drawn until SetPositionCount
    // raises it.
    if (_positions.size() < positions.size()) _positions.resize(positions.size());
    std::copy(positions.begin(), positions.end(), _positions.begin());
}

std::vector<Vector3> LineRenderer::GetPositions() const {
    return std::vector<Vector3>(_positions.begin(), _positions.begin() + _count);
}

Vector3 LineRenderer::WorldPoint(int i) const {
    const Vector3& p = _positions[size_t(i)];
    if (UseWorldSpace) return p;
    auto* t = GetTransform();
    return t ? t->TransformPoint(p) : p;
}

Bounds LineRenderer::WorldBounds() const {
    if (_count == 0)
        return Bounds(GetTransform() ? GetTransform()->Position() : Vector3::Zero(), Vector3::Zero());
    Vector3 mn = WorldPoint(0), mx = mn;
    for (int i = 1; i < _count; ++i) {
        Vector3 p = WorldPoint(i);
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
    }
    Bounds b = Bounds::FromMinMax(mn, mx);
    // The points alone describe a line without thickness, so the box grows by the larger end
    // width.
    b.Expand(std::max(StartWidth, EndWidth) * WidthMultiplier);
    return b;
}

bool LineRenderer::HasContent() const {
    return _count >= 2;
}

void LineRenderer::Collect(detail::DrawCollector& out) {
    if (_count < 2) return;
    std::vector<detail::StripPoint> pts(static_cast<size_t>(_count));
    for (int i = 0; i < _count; ++i) {
        // The check for two points above keeps the divisor from being 0. With 5 points and widths
        // 1 to 3, point 1 has t = 0.25 and width 1.5 before the multiplier.
        float t = float(i) / float(_count - 1);
        pts[size_t(i)] = {WorldPoint(i), (StartWidth + (EndWidth - StartWidth) * t) * WidthMultiplier,
                          Color32(Color::LerpUnclamped(StartColor, EndColor, t)), t};
    }
    out.BeginDynamic();
    detail::BuildStrip(out, pts, Loop);
    out.EndDynamic(MaterialAt(0));
}

} // namespace engine
