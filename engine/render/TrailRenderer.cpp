/*
 * Records where an object has been and turns the record into a strip. Simulate drops expired
 * points from the front of the queue and appends new ones at the back, so the queue stays in order
 * of creation; Collect, WorldBounds and GetPosition read it. Construction and destruction add the
 * renderer to the shared registry and remove it.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/Registry.h"
#include "engine/render/detail/Strip.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

TrailRenderer::TrailRenderer() {
    detail::Reg().Trails.Add(this);
}

TrailRenderer::~TrailRenderer() {
    detail::Reg().Trails.Remove(this);
}

void TrailRenderer::Clear() {
    _points.clear();
}

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < int(_points.size()) ? _points[size_t(index)].Position : Vector3::Zero();
}

void TrailRenderer::OnDisable() {
    // A trail switched off and on again starts afresh rather than jumping.
    _points.clear();
}

void TrailRenderer::Simulate() {
    double now = engine::Time::ScaledTimeAsDouble();
    // The oldest point is in front, so the loop can stop at the first one still young enough.
    while (!_points.empty() && now - _points.front().Born >= double(Time))
        _points.pop_front();
    if (!Emitting || !ShouldDraw()) return;
    Vector3 p = GetTransform()->Position();
    if (_points.empty() || Vector3::Distance(p, _points.back().Position) >= MinVertexDistance)
        _points.push_back({p, now});
}

Bounds TrailRenderer::WorldBounds() const {
    Vector3 head = GetTransform() ? GetTransform()->Position() : Vector3::Zero();
    Vector3 mn = head, mx = head;
    for (auto& p : _points) {
        mn = Vector3::Min(mn, p.Position);
        mx = Vector3::Max(mx, p.Position);
    }
    Bounds b = Bounds::FromMinMax(mn, mx);
    // The points have no thickness, so the box grows by the wider end of the strip.
    b.Expand(std::max(StartWidth, EndWidth) * WidthMultiplier);
    return b;
}

bool TrailRenderer::HasContent() const {
    return !_points.empty();
}

void TrailRenderer::Collect(detail::DrawCollector& out) {
    if (_points.empty()) return;
    double now = engine::Time::ScaledTimeAsDouble();
    // Keeps the division below defined when Time is zero or negative.
    float life = Time > 0 ? Time : 1e-6f;
    std::vector<detail::StripPoint> pts;
    pts.reserve(_points.size() + 1);
    auto add = [&](const Vector3& pos, float age) {
        // With Time 5, an age of 2.5 gives t 0.5; the default widths 1 and 0 then give 0.5.
        float t = std::clamp(age / life, 0.0f, 1.0f);
        pts.push_back({pos, (StartWidth + (EndWidth - StartWidth) * t) * WidthMultiplier,
                       Color32(Color::LerpUnclamped(StartColor, EndColor, t)), t});
    };
    // Oldest first, ending at the object itself.
    for (auto& p : _points)
        add(p.Position, float(now - p.Born));
    Vector3 head = GetTransform()->Position();
    // Points are laid only every MinVertexDistance, so the live position closes the gap to the
    // object; a nearly identical one is left out.
    if (Emitting && Vector3::Distance(head, _points.back().Position) > 1e-5f) add(head, 0);
    if (pts.size() < 2) return;
    out.BeginDynamic();
    detail::BuildStrip(out, pts, false);
    out.EndDynamic(MaterialAt(0));
}

} // namespace engine
