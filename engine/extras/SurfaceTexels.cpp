/*
 * Rasterises a mesh's UV triangles onto a texel grid and records the local-space point under each
 * covered texel centre. Build does the work; For keeps its results until the same mesh is asked
 * for with another version or size.
 */
#include "engine/extras/SurfaceTexels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {

SurfaceTexels SurfaceTexels::Build(const Mesh& mesh, int w, int h) {
    SurfaceTexels out;
    const auto& v = mesh.Vertices();
    const auto& uv = mesh.UVs();
    // A mesh without a UV for every vertex gives an empty map, not an error.
    if (uv.size() < v.size() || w <= 0 || h <= 0) return out;
    std::vector<uint8_t> taken(size_t(w) * size_t(h), 0);
    auto tris = mesh.AllTriangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        int a = tris[i], b = tris[i + 1], c = tris[i + 2];
        // Texel space: texel (x, y) has its centre at (x + 0.5, y + 0.5).
        Vector2 pa(uv[size_t(a)].x * float(w), uv[size_t(a)].y * float(h));
        Vector2 pb(uv[size_t(b)].x * float(w), uv[size_t(b)].y * float(h));
        Vector2 pc(uv[size_t(c)].x * float(w), uv[size_t(c)].y * float(h));
        // Twice the signed area. Its sign cancels in the weights below, so both windings work;
        // near-zero triangles are skipped because the weights divide by it.
        float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
        if (std::fabs(area) < 1e-12f) continue;
        int x0 = std::max(0, int(std::floor(std::min({pa.x, pb.x, pc.x}) - 0.5f)));
        int x1 = std::min(w - 1, int(std::ceil(std::max({pa.x, pb.x, pc.x}))));
        int y0 = std::max(0, int(std::floor(std::min({pa.y, pb.y, pc.y}) - 0.5f)));
        int y1 = std::min(h - 1, int(std::ceil(std::max({pa.y, pb.y, pc.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // The first triangle to cover a texel keeps it, so centres on shared edges or
                // overlapping UVs are listed once.
                if (taken[size_t(y) * size_t(w) + size_t(x)]) continue;
                Vector2 p(float(x) + 0.5f, float(y) + 0.5f);
                // Barycentric weights: for corners (0,0), (4,0), (0,4) and the centre (0.5, 0.5),
                // wa = 12 / 16 = 0.75, and wb and wc are 0.125.
                float wa = ((pb.x - p.x) * (pc.y - p.y) - (pc.x - p.x) * (pb.y - p.y)) / area;
                float wb = ((pc.x - p.x) * (pa.y - p.y) - (pa.x - p.x) * (pc.y - p.y)) / area;
                float wc = 1.0f - wa - wb;
                // Slightly below zero, so rounding does not leave gaps along shared edges.
                const float eps = -1e-5f;
                if (wa < eps || wb < eps || wc < eps) continue;
                taken[size_t(y) * size_t(w) + size_t(x)] = 1;
                out.Texels.push_back({x, y, v[size_t(a)] * wa + v[size_t(b)] * wb + v[size_t(c)] * wc});
            }
    }
    return out;
}

const SurfaceTexels& SurfaceTexels::For(const Mesh& mesh, int w, int h) {
    static std::map<std::tuple<uint64_t, uint32_t, int, int>, SurfaceTexels> cache;
    auto key = std::make_tuple(mesh.Id(), mesh.Version(), w, h);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Old versions of this mesh go.
    std::erase_if(cache, [&](const auto& kv) { return std::get<0>(kv.first) == mesh.Id(); });
    return cache.emplace(key, Build(mesh, w, h)).first->second;
}

} // namespace engine
