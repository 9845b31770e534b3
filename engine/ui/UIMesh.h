#pragma once
// The geometry a graphic makes, in its RectTransform's local space (z = 0),
// one part per texture. The UI renderer maps it to screen or world space.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {

struct UIVertex {
    Vector2 Position;
    Vector2 UV;
    Color32 Color;
};

struct UIMeshPart {
    std::shared_ptr<engine::Texture> Texture; // null: white
    std::vector<UIVertex> Vertices;
    std::vector<uint32_t> Indices;
};

class UIMesh {
public:
    std::vector<UIMeshPart> Parts;

    // The part for this texture (the last one when it matches, else a new one).
    UIMeshPart& PartFor(const std::shared_ptr<engine::Texture>& texture);
    void AddQuad(const Rect& position, const Rect& uv, Color32 color,
                 const std::shared_ptr<engine::Texture>& texture);
    // A convex polygon as a fan from its first vertex.
    void AddFan(const std::vector<UIVertex>& polygon, const std::shared_ptr<engine::Texture>& texture);
    void Clear() { Parts.clear(); }
    bool Empty() const;
    size_t VertexCount() const;
    // Area covered by the triangles (tests of fill geometry).
    float Area() const;
};

} // namespace engine::ui
