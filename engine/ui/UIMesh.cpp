/*
 * Collects triangles into parts, one for each stretch of geometry that shares a texture. AddQuad
 * and AddFan both get their part from PartFor, then append vertices and indices that count from
 * that part's own first vertex.
 */
#include "engine/ui/UIMesh.h"

#include <cmath>

namespace engine::ui {

// Only the last part is compared, which keeps the order of adding: textures A, B, A give three
// parts. The reference may dangle once another part is added, because Parts can reallocate.
UIMeshPart& UIMesh::PartFor(const std::shared_ptr<Texture>& texture) {
    if (Parts.empty() || Parts.back().Texture != texture) {
        Parts.emplace_back();
        Parts.back().Texture = texture;
    }
    return Parts.back();
}

void UIMesh::AddQuad(const Rect& p, const Rect& uv, Color32 color, const std::shared_ptr<Texture>& texture) {
    UIMeshPart& part = PartFor(texture);
    // Must be read before the vertices are pushed, as the new indices are offsets from it.
    auto base = uint32_t(part.Vertices.size());
    part.Vertices.push_back({{p.xMin(), p.yMin()}, {uv.xMin(), uv.yMin()}, color});
    part.Vertices.push_back({{p.xMin(), p.yMax()}, {uv.xMin(), uv.yMax()}, color});
    part.Vertices.push_back({{p.xMax(), p.yMax()}, {uv.xMax(), uv.yMax()}, color});
    part.Vertices.push_back({{p.xMax(), p.yMin()}, {uv.xMax(), uv.yMin()}, color});
    // Two triangles share the diagonal from bottom-left to top-right, both wound clockwise with y
    // up.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        part.Indices.push_back(base + i);
}

void UIMesh::AddFan(const std::vector<UIVertex>& polygon, const std::shared_ptr<Texture>& texture) {
    // Returning before PartFor avoids leaving an empty part.
    if (polygon.size() < 3) return;
    UIMeshPart& part = PartFor(texture);
    auto base = uint32_t(part.Vertices.size());
    part.Vertices.insert(part.Vertices.end(), polygon.begin(), polygon.end());
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        part.Indices.push_back(base);
        part.Indices.push_back(base + i);
        part.Indices.push_back(base + i + 1);
    }
}

bool UIMesh::Empty() const {
    for (auto& p : Parts)
        if (!p.Indices.empty()) return false;
    return true;
}

size_t UIMesh::VertexCount() const {
    size_t n = 0;
    for (auto& p : Parts)
        n += p.Vertices.size();
    return n;
}

float UIMesh::Area() const {
    double a = 0;
    for (auto& p : Parts)
        for (size_t i = 0; i + 2 < p.Indices.size(); i += 3) {
            Vector2 v0 = p.Vertices[p.Indices[i]].Position, v1 = p.Vertices[p.Indices[i + 1]].Position,
                    v2 = p.Vertices[p.Indices[i + 2]].Position;
            // Half the absolute cross product, so winding does not matter; overlapping triangles
            // are counted separately.
            a += std::fabs(double(v1.x - v0.x) * (v2.y - v0.y) - double(v2.x - v0.x) * (v1.y - v0.y)) * 0.5;
        }
    return float(a);
}

} // namespace engine::ui
