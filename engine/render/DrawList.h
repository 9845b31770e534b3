#pragma once
// Immediate geometry for passes that are not scene renderers: the overlay
// passes (screen pixels, origin bottom left, drawn after every camera) and
// the camera passes (world space, drawn after a camera's scene). The UI
// fills these with textured, coloured quads and text meshes.
// Commands draw in the order added, without depth, each with its texture,
// blend and optional clip rectangle (screen pixels); consecutive commands
// with the same state merge.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct DrawVertex {
    Vector3 Position;
    Vector2 UV;
    Color32 Color;
};

enum class DrawBlend { Alpha, Additive };

class DrawList {
public:
    struct Command {
        std::shared_ptr<engine::Texture> Texture; // null: white
        DrawBlend Blend = DrawBlend::Alpha;
        std::optional<engine::Rect> Clip;
        uint32_t FirstIndex = 0;
        uint32_t IndexCount = 0;
    };

    // An axis-aligned quad; uv (0,0)-(1,1) covers the whole texture.
    void AddQuad(const engine::Rect& rect, const engine::Rect& uv, Color32 color,
                 std::shared_ptr<Texture> texture = nullptr, DrawBlend blend = DrawBlend::Alpha);
    // Four corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const std::array<Vector3, 4>& corners, const engine::Rect& uv, Color32 color,
                 std::shared_ptr<Texture> texture = nullptr, DrawBlend blend = DrawBlend::Alpha);
    // Indices are into the given vertices; out-of-range triangles are dropped.
    void AddMesh(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices,
                 std::shared_ptr<Texture> texture = nullptr, DrawBlend blend = DrawBlend::Alpha);

    // Later commands are clipped to the rectangle (intersected with the current one).
    void PushClipRect(const engine::Rect& rect);
    void PopClipRect();

    void Clear();
    bool Empty() const { return _commands.empty(); }
    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<Command>& Commands() const { return _commands; }

private:
    Command& CommandFor(const std::shared_ptr<Texture>& texture, DrawBlend blend);
    std::vector<DrawVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Command> _commands;
    std::vector<engine::Rect> _clips;
};

} // namespace engine
