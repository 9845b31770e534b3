#pragma once
// Lays styled runs out in a rectangle: words wrap at the width (with Wrap),
// '\n' breaks lines, each line is as tall as its tallest font times
// LineSpacing, lines align per TextAnchor, and with Truncate the lines that
// do not fit the height are dropped. Glyph rectangles are in the rect's
// space (the label's local space).
#include "engine/math/Rect.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RichText.h"

#include <memory>
#include <vector>

namespace engine::ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::shared_ptr<Font> Face; // null: DejaVu
    TextAnchor Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode Horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode Vertical = VerticalWrapMode::Truncate;
    float LineSpacing = 1.0f;
};

struct LaidGlyph {
    Rect Position;
    // Texels in the atlas (bottom-left origin).
    Rect AtlasRect;
    std::shared_ptr<Texture2D> Atlas;
    bool HasColor = false;
    Color32 Color;
};

struct TextLayoutOutput {
    std::vector<LaidGlyph> Glyphs;
    // Size of the whole block before truncation.
    Vector2 Size;
    int LineCount = 0;
};

class TextLayout {
public:
    static void Layout(const std::vector<TextRun>& runs, const TextSettings& settings, const Rect& rect,
                       TextLayoutOutput& out);
};

} // namespace engine::ui
