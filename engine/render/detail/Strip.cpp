/*
 * Turns a run of points into a ribbon of quads that faces the camera: two vertices for each row,
 * then six indices for each gap between rows.
 */
#include "engine/render/detail/Strip.h"

namespace engine::detail {

void BuildStrip(DrawCollector& out, std::span<const StripPoint> pts, bool loop) {
    size_t n = pts.size();
    if (n < 2) return;
    const CameraView& view = out.View();
    uint32_t base = uint32_t(out.Vertices().size());
    auto& verts = out.Vertices();
    // A loop repeats its first point as a closing row, so 4 points give 5 rows and the seam ends
    // at u = 1.
    size_t rows = loop ? n + 1 : n;
    for (size_t r = 0; r < rows; ++r) {
        size_t i = r % n;
        const StripPoint& p = pts[i];
        Vector3 prev, next;
        if (loop) {
            prev = pts[(i + n - 1) % n].Position;
            next = pts[(i + 1) % n].Position;
        } else {
            prev = pts[i == 0 ? 0 : i - 1].Position;
            next = pts[i + 1 < n ? i + 1 : i].Position;
        }
        Vector3 tangent = (next - prev).Normalized();
        Vector3 toCamera = view.Orthographic ? -view.Forward : (view.Position - p.Position).Normalized();
        Vector3 side = Vector3::Cross(tangent, toCamera).Normalized();
        // A normalized side has squared length 1; below 0.5 the tangent was zero or ran along the
        // view direction, so Up stands in.
        if (side.SqrMagnitude() < 0.5f) side = view.Up;
        side *= p.Width * 0.5f;
        float u = (loop && r == n) ? 1.0f : p.U;
        verts.push_back({p.Position - side, toCamera, {u, 0}, p.Color});
        verts.push_back({p.Position + side, toCamera, {u, 1}, p.Color});
    }
    auto& idx = out.Indices();
    for (size_t r = 0; r + 1 < rows; ++r) {
        uint32_t a = base + uint32_t(r * 2);
        for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u})
            idx.push_back(a + k);
    }
}

} // namespace engine::detail
