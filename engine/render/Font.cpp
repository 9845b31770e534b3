/*
 * Loads fonts through SDL2_ttf, rasterises glyphs on demand into an atlas and lays text out as
 * textured quads. Layout decodes the text, splits it into lines, then places the glyphs; each step
 * goes through Glyph, which on a first use renders the character, asks Place for room and caches
 * the result. Place may enlarge the atlas at that moment, so texture coordinates are worked out
 * after the last glyph. Default shares loaded fonts by size and weight through a bounded table.
 */
#include "engine/render/Font.h"

#include "engine/log/Log.h"
#include "engine/render/FontLru.h"
#include "engine/text/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace engine {

// Owns the SDL2_ttf handle and closes it with the font; defined here so that the header needs no
// SDL types.
struct Font::Impl {
    TTF_Font* Handle = nullptr;
    ~Impl() {
        if (Handle) TTF_CloseFont(Handle);
    }
};

namespace {
bool EnsureTtf() {
    // TTF_Init counts its calls, so an already running library is left alone.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error("SDL2_ttf did not start: {0}", TTF_GetError());
        return false;
    }
    return true;
}

struct CodePoint {
    char32_t C;
    size_t Offset;
};

std::vector<CodePoint> Decode(std::string_view s) {
    std::vector<CodePoint> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const Utf8::CodePoint cp = Utf8::DecodeAt(s, i);
        // The step is the decoded length, so the loop relies on DecodeAt giving at least 1.
        // Offsets stay in bytes, as GlyphQuad reports them.
        out.push_back({cp.Value, i});
        i += cp.Length;
    }
    return out;
}
} // namespace

// Defaulted here because the unique_ptr can only delete Impl where that type is complete.
Font::~Font() = default;

std::optional<std::string> Font::FindFontFile(std::string_view fileName) {
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("HEIST_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    for (auto& d : dirs) {
        std::error_code ec;
        auto p = d / std::string(fileName);
        // The error_code overload does not throw for a bad path, so the search moves on to the
        // next folder.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
    if (pixelSize < 1 || pixelSize > 512) {
        Log::Error("font size {0} refused: it must be 1 to 512", pixelSize);
        return nullptr;
    }
    if (!EnsureTtf()) return nullptr;
    TTF_Font* handle = TTF_OpenFont(path.c_str(), pixelSize);
    if (!handle) {
        Log::Error("cannot open font {0}: {1}", path, TTF_GetError());
        return nullptr;
    }
    // The constructor is private, which make_shared could not reach.
    auto f = std::shared_ptr<Font>(new Font());
    f->_impl = std::make_unique<Impl>();
    f->_impl->Handle = handle;
    f->_path = path;
    f->_pixelSize = pixelSize;
    f->_ascent = float(TTF_FontAscent(handle));
    // SDL2_ttf gives the descent as a negative number below the baseline; Descent promises a
    // positive one.
    f->_descent = float(-TTF_FontDescent(handle));
    f->_lineHeight = float(TTF_FontLineSkip(handle));
    int side = pixelSize <= 32 ? 256 : 512;
    // Clear texels are white with zero alpha, so filtering at a glyph's edge fades the alpha
    // without darkening the colour.
    f->_atlas = std::make_shared<Texture2D>(side, side, Color32(255, 255, 255, 0));
    f->_atlas->Name = "Font atlas " + path;
    return f;
}

namespace {
FontLru<std::pair<int, bool>>& DefaultFonts() {
    static FontLru<std::pair<int, bool>> cache(32);
    return cache;
}
} // namespace

size_t Font::DefaultCacheSize() {
    return DefaultFonts().Size();
}
size_t Font::DefaultCacheCapacity() {
    return DefaultFonts().Capacity();
}

std::shared_ptr<Font> Font::Default(int pixelSize, bool bold) {
    auto& cache = DefaultFonts();
    auto key = std::make_pair(pixelSize, bold);
    if (auto f = cache.Find(key)) return f;
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    auto path = FindFontFile(file);
    if (!path) {
        Log::Error("font {0} not found (install fonts-dejavu-core or set HEIST_FONT_DIR)", file);
        return nullptr;
    }
    auto f = Load(*path, pixelSize);
    // A failed load is not stored, so the next call tries again.
    if (f) cache.Put(key, f);
    return f;
}

// Finds room for a w by h block by filling rows from the bottom up, with a texel between blocks.
// The pen marks the next free corner, and _rowHeight the tallest block in the current row. False
// means the block is too wide, or the atlas would have to grow past 4096 on a side.
bool Font::Place(int w, int h, int& x, int& y) {
    int aw = _atlas->Width(), ah = _atlas->Height();
    if (w + 2 > aw) return false;
    if (_penX + w + 1 > aw) {
        _penY += _rowHeight + 1;
        _penX = 1;
        _rowHeight = 0;
    }
    while (_penY + h + 1 > ah) {
        if (aw >= 4096) return false;
        // Grow, keeping every texel where it was.
        std::vector<Color32> old = _atlas->GetPixels();
        int ow = aw, oh = ah;
        aw *= 2;
        ah *= 2;
        _atlas->Reinitialize(aw, ah);
        std::vector<Color32> clear(size_t(aw) * size_t(ah), Color32(255, 255, 255, 0));
        _atlas->SetPixels(clear);
        // The old texels go back to the same corner, so AtlasRect values in cached glyphs and the
        // pen position still hold; just the divisor for UVs changes.
        _atlas->SetPixels(0, 0, ow, oh, old);
    }
    x = _penX;
    y = _penY;
    _penX += w + 1;
    _rowHeight = std::max(_rowHeight, h);
    return true;
}

const FontGlyph& Font::Glyph(char32_t c) {
    if (auto it = _glyphs.find(c); it != _glyphs.end()) return it->second;
    TTF_Font* f = _impl->Handle;
    if (c > 0xFFFF || !TTF_GlyphIsProvided32(f, Uint32(c))) {
        // This test ends the recursion below: a font without '?' gets a blank instead of calling
        // Glyph(U'?') again. At 32 pixels it advances by 8.
        if (c == U'?') {
            // Even '?' is missing: a blank of a quarter em.
            FontGlyph blank;
            blank.Advance = float(_pixelSize) * 0.25f;
            return _glyphs[c] = blank;
        }
        // The copy shares the atlas rectangle of '?', and caching it under c skips the lookup in
        // the font next time.
        FontGlyph q = Glyph(U'?');
        return _glyphs[c] = q;
    }
    FontGlyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(f, Uint32(c), &minx, &maxx, &miny, &maxy, &adv);
    g.Advance = float(adv);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, Uint32(c), SDL_Color{255, 255, 255, 255});
    if (s) {
        // alphaAt reads alpha from the top byte of a 32-bit pixel, which holds for ARGB8888.
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_LockSurface(argb);
            auto alphaAt = [&](int x, int y) {
                auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                              size_t(y) * size_t(argb->pitch));
                return uint8_t(row[x] >> 24);
            };
            // Starts as an inverted box, so r stays below l when no pixel has any alpha, as with a
            // space; such a glyph keeps its advance and an empty AtlasRect.
            int l = argb->w, r = -1, t = argb->h, b = -1;
            for (int y = 0; y < argb->h; ++y)
                for (int x = 0; x < argb->w; ++x)
                    if (alphaAt(x, y)) {
                        l = std::min(l, x);
                        r = std::max(r, x);
                        t = std::min(t, y);
                        b = std::max(b, y);
                    }
            if (r >= l) {
                // One texel of clear border so bilinear sampling does not bleed.
                int w = r - l + 3, h = b - t + 3;
                int ax = 0, ay = 0;
                // Without room the glyph also keeps an empty AtlasRect: Layout then adds no quad
                // for it but still moves the pen on.
                if (Place(w, h, ax, ay)) {
                    std::vector<Color32> block(size_t(w) * size_t(h), Color32(255, 255, 255, 0));
                    for (int y = t; y <= b; ++y)
                        for (int x = l; x <= r; ++x) {
                            // Rows go bottom-up in the atlas.
                            int by = h - 2 - (y - t);
                            // Surface rows run top-down. Row t lands on h - 2 and row b on 1,
                            // leaving rows h - 1 and 0 clear.
                            block[size_t(by) * size_t(w) + size_t(x - l + 1)] =
                                Color32(255, 255, 255, alphaAt(x, y));
                        }
                    _atlas->SetPixels(ax, ay, w, h, block);
                    // The surface begins at the pen, or at minx when the glyph reaches left of it;
                    // the extra 1 is the clear border.
                    float left = float(l + std::min(0, minx)) - 1.0f;
                    // Surface row 0 lies one ascent above the baseline. With an ascent of 30 and
                    // ink in rows 8 to 29, h is 24, top is 23 and the box spans -1 to 23, the
                    // lowest row being border.
                    float top = _ascent - float(t) + 1.0f;
                    g.Box = Rect(left, top - float(h), float(w), float(h));
                    g.AtlasRect = Rect(float(ax), float(ay), float(w), float(h));
                }
            }
            SDL_UnlockSurface(argb);
            if (argb != s) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(s);
    }
    return _glyphs[c] = g;
}

float Font::Kerning(char32_t left, char32_t right) {
    // Glyph draws such characters as '?', so there is no pair to look up.
    if (left > 0xFFFF || right > 0xFFFF) return 0;
    return float(TTF_GetFontKerningSizeGlyphs32(_impl->Handle, Uint32(left), Uint32(right)));
}

Vector2 Font::MeasureText(std::string_view utf8, const TextLayoutOptions& options) {
    // The quads are thrown away, but this is a full layout: it rasterises new glyphs and may grow
    // the atlas.
    std::vector<GlyphQuad> scratch;
    return Layout(utf8, options, scratch).Size;
}

TextLayoutResult Font::Layout(std::string_view utf8, const TextLayoutOptions& options,
                              std::vector<GlyphQuad>& out) {
    auto cps = Decode(utf8);
    struct Line {
        size_t Begin, End;
        float Width;
    };
    std::vector<Line> lines;
    // Kerning counts only between characters of the same line, so the advance of a character
    // depends on where its line starts.
    auto advance = [&](size_t i, size_t lineStart) {
        float a = Glyph(cps[i].C).Advance;
        if (i > lineStart) a += Kerning(cps[i - 1].C, cps[i].C);
        return a;
    };
    size_t start = 0, lastSpace = SIZE_MAX;
    float width = 0, widthAtSpace = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i].C;
        if (c == U'\n') {
            lines.push_back({start, i, width});
            start = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        float a = advance(i, start);
        // A space may hang past the limit, and i > start keeps at least one character on a line
        // however narrow the limit is.
        if (options.MaxWidth > 0 && width + a > options.MaxWidth && i > start && c != U' ') {
            // Breaks at the last space, which belongs to neither line, or before this character if
            // the line has none. With advances of 10, no kerning and a limit of 40, "ab cd"
            // overflows at 'd': the line "ab" ends with width 20 and the next starts at 'c'.
            if (lastSpace != SIZE_MAX) {
                lines.push_back({start, lastSpace, widthAtSpace});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i, width});
                start = i;
            }
            width = 0;
            // Measures again what moved to the new line, as its first character no longer has
            // kerning.
            for (size_t k = start; k < i; ++k)
                width += advance(k, start);
            lastSpace = SIZE_MAX;
            a = advance(i, start);
        }
        if (c == U' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += a;
    }
    // Runs for empty text too, so there is at least one line, and a final '\n' adds an empty one.
    lines.push_back({start, cps.size(), width});

    float blockWidth = 0;
    for (auto& l : lines)
        blockWidth = std::max(blockWidth, l.Width);
    float step = _lineHeight * options.LineSpacing;
    // The caller's vector may already hold quads; atlasRects matches the entries from here on, one
    // to one.
    size_t first = out.size();
    std::vector<Rect> atlasRects;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = options.Alignment == TextAlignment::Left     ? 0
                  : options.Alignment == TextAlignment::Center ? (blockWidth - l.Width) * 0.5f
                                                               : blockWidth - l.Width;
        // With an ascent of 30 and a step of 40, the baselines are at -30 and -70, which puts the
        // block's top at 0.
        float baseline = -(_ascent + float(li) * step);
        for (size_t i = l.Begin; i < l.End; ++i) {
            if (i > l.Begin) x += Kerning(cps[i - 1].C, cps[i].C);
            const FontGlyph& g = Glyph(cps[i].C);
            if (g.AtlasRect.width > 0) {
                GlyphQuad q;
                q.Position = Rect(x + g.Box.x, baseline + g.Box.y, g.Box.width, g.Box.height);
                q.Offset = cps[i].Offset;
                out.push_back(q);
                atlasRects.push_back(g.AtlasRect);
            }
            x += g.Advance;
        }
    }
    // UVs last: placing glyphs may have grown the atlas.
    _atlas->Apply();
    // These UVs fit the atlas size of this moment: once it grows from 256 to 512, the same texels
    // have UVs half as large.
    float aw = float(_atlas->Width()), ah = float(_atlas->Height());
    for (size_t k = 0; k < atlasRects.size(); ++k) {
        const Rect& r = atlasRects[k];
        out[first + k].UV = Rect(r.x / aw, r.y / ah, r.width / aw, r.height / ah);
    }
    TextLayoutResult result;
    result.LineCount = int(lines.size());
    result.Size = Vector2(blockWidth, float(lines.size() - 1) * step + _ascent + _descent);
    return result;
}

} // namespace engine
