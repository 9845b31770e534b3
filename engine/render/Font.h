#pragma once
// A TrueType font rasterised at one pixel size into a growing glyph atlas
// (SDL2_ttf). Layout and metrics work on every back end, the null one too:
// the atlas is a Texture2D like any other. Glyphs are rasterised at their
// first use; the atlas only grows, so earlier glyph rectangles stay valid.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct FontGlyph {
    float Advance = 0;
    // Around the pen position on the baseline, y up, in font pixels.
    Rect Box;
    // Texels in the atlas (bottom-left origin); empty for blanks.
    Rect AtlasRect;
};

struct TextLayoutOptions {
    TextAlignment Alignment = TextAlignment::Left;
    // Multiplies the font's line height.
    float LineSpacing = 1.0f;
    // Words wrap past this width in font pixels; 0 wraps nothing.
    float MaxWidth = 0;
};

struct GlyphQuad {
    // In font pixels, y up; the block's top-left corner is (0, 0), lines go down.
    Rect Position;
    // Within the atlas, 0..1.
    Rect UV;
    // Byte offset of the character in the text.
    size_t Offset = 0;
};

struct TextLayoutResult {
    // Width of the widest line and height of all lines.
    Vector2 Size;
    int LineCount = 0;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null with an error when the file cannot be opened as a font.
    static std::shared_ptr<Font> Load(const std::string& path, int pixelSize);
    // DejaVu Sans (Bold) at this size, shared; null with an error if not installed.
    // The 32 most recently used sizes stay loaded.
    static std::shared_ptr<Font> Default(int pixelSize = 32, bool bold = false);
    static size_t DefaultCacheSize();
    static size_t DefaultCacheCapacity();
    // A font file by name in $HEIST_FONT_DIR, then the system's DejaVu folder.
    static std::optional<std::string> FindFontFile(std::string_view fileName);

    int PixelSize() const { return _pixelSize; }
    float Ascent() const { return _ascent; }
    // Below the baseline, as a positive number.
    float Descent() const { return _descent; }
    float LineHeight() const { return _lineHeight; }
    const std::string& Path() const { return _path; }

    // Rasterised into the atlas on first use; a missing glyph shows as '?'.
    const FontGlyph& Glyph(char32_t c);
    float Kerning(char32_t left, char32_t right);
    // Size of the laid-out block.
    Vector2 MeasureText(std::string_view utf8, const TextLayoutOptions& options = {});
    // Appends a quad per visible glyph; '\n' breaks lines.
    TextLayoutResult Layout(std::string_view utf8, const TextLayoutOptions& options,
                            std::vector<GlyphQuad>& out);

    const std::shared_ptr<Texture2D>& Atlas() const { return _atlas; }

private:
    Font() = default;
    bool Place(int w, int h, int& x, int& y);
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _path;
    int _pixelSize = 0;
    float _ascent = 0, _descent = 0, _lineHeight = 0;
    std::shared_ptr<Texture2D> _atlas;
    std::unordered_map<char32_t, FontGlyph> _glyphs;
    int _penX = 1, _penY = 1, _rowHeight = 0;
};

} // namespace engine
