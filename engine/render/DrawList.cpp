/*
 * Collects quads and meshes into one shared vertex array and one index array, cut into commands by
 * texture, blend and clip. Both kinds of geometry first get a command from CommandFor, then append
 * vertices and rebased indices and raise its IndexCount. The top of the clip stack applies to what
 * is added while it is there, so push before adding and pop after.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

DrawList::Command& DrawList::CommandFor(const std::shared_ptr<Texture>& texture, DrawBlend blend) {
    std::optional<engine::Rect> clip;
    if (!_clips.empty()) clip = _clips.back();
    // Only the last command can be extended: its indices end where the new ones start, and joining
    // an older one would change the draw order.
    if (!_commands.empty()) {
        Command& last = _commands.back();
        bool sameClip = last.Clip.has_value() == clip.has_value() && (!clip || *last.Clip == *clip);
        if (last.Texture == texture && last.Blend == blend && sameClip) return last;
    }
    // FirstIndex is the index total so far, so the command must exist before its indices are
    // appended.
    _commands.push_back(Command{texture, blend, clip, uint32_t(_indices.size()), 0});
    return _commands.back();
}

void DrawList::AddQuad(const engine::Rect& r, const engine::Rect& uv, Color32 color,
                       std::shared_ptr<Texture> texture, DrawBlend blend) {
    AddQuad({Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
             Vector3(r.xMax(), r.yMin(), 0)},
            uv, color, std::move(texture), blend);
}

void DrawList::AddQuad(const std::array<Vector3, 4>& c, const engine::Rect& uv, Color32 color,
                       std::shared_ptr<Texture> texture, DrawBlend blend) {
    Command& cmd = CommandFor(texture, blend);
    uint32_t base = uint32_t(_vertices.size());
    _vertices.push_back({c[0], {uv.xMin(), uv.yMin()}, color});
    _vertices.push_back({c[1], {uv.xMin(), uv.yMax()}, color});
    _vertices.push_back({c[2], {uv.xMax(), uv.yMax()}, color});
    _vertices.push_back({c[3], {uv.xMax(), uv.yMin()}, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        _indices.push_back(base + i);
    cmd.IndexCount += 6;
}

void DrawList::AddMesh(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices,
                       std::shared_ptr<Texture> texture, DrawBlend blend) {
    Command& cmd = CommandFor(texture, blend);
    uint32_t base = uint32_t(_vertices.size());
    // The vertices of dropped triangles are stored too, which keeps base + index right for the
    // others: with 8 vertices already there, index 2 becomes 10.
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() ||
            indices[t + 2] >= vertices.size())
            continue;
        for (size_t k = 0; k < 3; ++k)
            _indices.push_back(base + indices[t + k]);
        cmd.IndexCount += 3;
    }
}

void DrawList::PushClipRect(const engine::Rect& rect) {
    engine::Rect r = rect;
    if (!_clips.empty()) {
        const engine::Rect& c = _clips.back();
        float x0 = std::max(r.xMin(), c.xMin()), y0 = std::max(r.yMin(), c.yMin());
        float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
        // Rectangles that do not overlap give a zero size, not a negative one: 0..10 against
        // 20..30 has x0 = 20 and x1 = 10, and the max makes it 20..20.
        r = engine::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    _clips.push_back(r);
}

void DrawList::PopClipRect() {
    if (!_clips.empty()) _clips.pop_back();
}

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _clips.clear();
}

} // namespace engine
