#pragma once
// A label: text in the rect, DejaVu Sans through SDL2_ttf unless Font is set
// (one glyph atlas per face and size). With RichText the subset of
// RichText.h applies. The layout is cached and made again only when the
// text, a setting or the rect's size changes.
// (engine::Text is the invariant formatter; this is engine::ui::Text.)
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine::ui {

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    std::shared_ptr<engine::Font> Font;
    int FontSize = 14;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
    float LineSpacing = 1.0f;
    bool RichText = true;

    void PopulateMesh(UIMesh& mesh) override;
    // Size of the whole text laid out in the current rect width.
    Vector2 PreferredSize();
    // Glyphs as laid out now (tests and world text).
    const TextLayoutOutput& Layout();
    // How many times the layout was made (a cache that works keeps this low).
    int LayoutCount() const { return _layouts; }

private:
    struct Key {
        std::string Text;
        const engine::Font* Face = nullptr;
        int Size = 0;
        TextAnchor Alignment{};
        HorizontalWrapMode Horizontal{};
        VerticalWrapMode Vertical{};
        float Spacing = 0;
        bool Rich = false;
        float Width = 0, Height = 0;
        bool operator==(const Key&) const = default;
    };
    std::string _text;
    Key _key;
    bool _built = false;
    TextLayoutOutput _out;
    int _layouts = 0;
};

} // namespace engine::ui
