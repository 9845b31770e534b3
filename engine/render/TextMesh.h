#pragma once
// Text drawn in the world on the object's xy plane, facing -z like a quad.
// One em (FontSize font pixels) is CharacterSize * FontSize / 10 world units
// tall, so CharacterSize 1 at FontSize 10 gives one-unit letters. The glyphs
// come from a shared atlas (DejaVu Sans unless Font is set).
#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextMesh : public Renderer {
public:
    std::string Text;
    int FontSize = 10;
    float CharacterSize = 1.0f;
    float LineSpacing = 1.0f;
    TextAnchor Anchor = TextAnchor::UpperLeft;
    TextAlignment Alignment = TextAlignment::Left;
    engine::Color Color = engine::Color::White();
    // Null: DejaVu Sans.
    std::shared_ptr<engine::Font> Font;

    // Size of the text block in local units.
    Vector2 LocalSize();
    Bounds WorldBounds() const override;

protected:
    void Collect(detail::DrawCollector& out) override;
    bool HasContent() const override;
    MaterialKind DefaultMaterialKind() const override { return MaterialKind::Sprite; }

private:
    void Rebuild();
    engine::Font* UsedFont();
    std::vector<GlyphQuad> _quads;
    std::string _builtText;
    int _builtSize = -1;
    float _builtCharSize = -1, _builtSpacing = -1;
    TextAnchor _builtAnchor{};
    TextAlignment _builtAlign{};
    const engine::Font* _builtFont = nullptr;
    uint32_t _builtAtlasVersion = 0;
    Vector2 _size;
    Vector2 _offset;
};

} // namespace engine
