/*
 * Places glyphs in stages: decode the runs into one flat list of items, cut that list into lines,
 * measure the lines, drop those that do not fit, then walk the rest with a pen. Lines refer to
 * items by index, so the list must not change length once breaking starts. Y grows upwards, so
 * lines are placed from the top down by subtracting heights.
 */
#include "engine/ui/TextLayout.h"

#include "engine/text/Utf8.h"
#include "engine/ui/FontCache.h"

#include <algorithm>

namespace engine::ui {
namespace {

// One decoded character. Owner keeps the font behind F alive, while Style points into the caller's
// runs. G is held while further glyphs are fetched, so it relies on the font keeping glyphs at
// stable addresses.
struct Item {
    char32_t C = 0;
    Font* F = nullptr;
    std::shared_ptr<Font> Owner;
    const FontGlyph* G = nullptr;
    float Advance = 0; // including kerning with the previous item
    const TextStyle* Style = nullptr;
};

// A half-open range [Begin, End) of items with its measurements; Height already includes the line
// spacing.
struct Line {
    size_t Begin = 0, End = 0; // items
    float Width = 0;
    float Ascent = 0;
    float Height = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// The share of the spare width that goes to the left of a line.
float AlignX(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// The share of the spare height that goes above the block.
float AlignY(TextAnchor a) {
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

} // namespace

void TextLayout::Layout(const std::vector<TextRun>& runs, const TextSettings& settings, const Rect& rect,
                        TextLayoutOutput& out) {
    out.Glyphs.clear();
    out.Size = Vector2::Zero();
    out.LineCount = 0;

    std::vector<Item> items;
    std::shared_ptr<Font> baseFont;
    for (const TextRun& run : runs) {
        auto font = FontCache::Get(settings.Face, run.Style.Size, run.Style.Bold, run.Style.Italic);
        // A run whose font cannot be had adds no items, so its text takes up no space.
        if (!font) continue;
        if (!baseFont) baseFont = font;
        Font* prevFont = nullptr;
        char32_t prev = 0;
        for (char32_t c : Utf8::Decode(run.Text)) {
            Item it;
            it.C = c;
            it.F = font.get();
            it.Owner = font;
            it.Style = &run.Style;
            if (c != U'\n') {
                it.G = &font->Glyph(c);
                it.Advance = it.G->Advance;
                if (prevFont == font.get() && prev && prev != U'\n') it.Advance += font->Kerning(prev, c);
            }
            prevFont = font.get();
            prev = c;
            items.push_back(std::move(it));
        }
        // Glyphs met for the first time went into the atlas: commit them for
        // upload, as Font::Layout does, or they would never reach the screen.
        if (font->Atlas()) font->Atlas()->Apply();
    }
    // An empty text still gets one line, and its height has to come from some font.
    if (!baseFont)
        baseFont = FontCache::Get(settings.Face, runs.empty() ? 14 : runs.front().Style.Size, false, false);
    if (!baseFont) return;

    // With no width to wrap to, every word would land on its own line, so wrapping is turned off.
    bool wrap = settings.Horizontal == HorizontalWrapMode::Wrap && rect.width > 0;
    std::vector<Line> lines;
    Line cur;
    // Closes the current line before item end, measures it and starts the next line there.
    auto finish = [&](size_t end) {
        cur.End = end;
        // Trailing blanks do not count towards the width.
        float w = 0, trailing = 0;
        for (size_t i = cur.Begin; i < cur.End; ++i) {
            if (items[i].C == U'\n') continue;
            w += items[i].Advance;
            // Any non-blank resets the count, so only blanks at the end remain. Advances of 5 and
            // 5 for letters, then 3 and 3 for spaces, give w = 16, trailing = 6 and a width of 10.
            trailing = IsSpace(items[i].C) ? trailing + items[i].Advance : 0;
        }
        cur.Width = w - trailing;
        float asc = 0, h = 0;
        for (size_t i = cur.Begin; i < cur.End; ++i) {
            if (!items[i].F) continue;
            asc = std::max(asc, items[i].F->Ascent());
            h = std::max(h, items[i].F->LineHeight());
        }
        // Happens for a line with no items, such as the one after a final '\n'.
        if (h == 0) {
            asc = baseFont->Ascent();
            h = baseFont->LineHeight();
        }
        cur.Ascent = asc;
        cur.Height = h * settings.LineSpacing;
        lines.push_back(cur);
        cur = Line{};
        cur.Begin = end;
    };

    float x = 0;
    size_t i = 0;
    while (i < items.size()) {
        if (items[i].C == U'\n') {
            // The newline belongs to the line it ends, so a blank line takes its height from the
            // newline's font.
            finish(i + 1);
            x = 0;
            ++i;
            continue;
        }
        // A word and the blanks before it go on the line together.
        size_t j = i;
        float blanks = 0, word = 0;
        while (j < items.size() && IsSpace(items[j].C))
            blanks += items[j++].Advance;
        size_t wordStart = j;
        while (j < items.size() && items[j].C != U'\n' && !IsSpace(items[j].C))
            word += items[j++].Advance;
        // With width 100, x = 60, blanks 5 and word 40, 105 exceeds 100.01 and the line breaks.
        // The x > 0 test lets a word wider than the rect stay alone on its line; without it the
        // same word would break forever. Blanks with no word after them never cause a break.
        if (wrap && x > 0 && x + blanks + word > rect.width + 0.01f && word > 0) {
            finish(i);
            // The blanks at the break are dropped.
            for (size_t k = i; k < wordStart; ++k)
                items[k].Advance = 0, items[k].G = nullptr;
            x = 0;
            // finish began the new line at the blanks; this moves it on to the word.
            cur.Begin = wordStart;
            i = wordStart;
            continue;
        }
        x += blanks + word;
        i = j;
    }
    finish(items.size());

    float total = 0, widest = 0;
    for (auto& l : lines) {
        total += l.Height;
        widest = std::max(widest, l.Width);
    }
    out.Size = Vector2(widest, total);

    size_t keep = lines.size();
    if (settings.Vertical == VerticalWrapMode::Truncate) {
        float h = 0;
        keep = 0;
        for (auto& l : lines) {
            // Stops at the first line that does not fit, with half a unit of tolerance: height 40
            // and lines of 16 keep two, since 48 exceeds 40.5.
            if (h + l.Height > rect.height + 0.5f) break;
            h += l.Height;
            ++keep;
        }
    }
    float blockHeight = 0;
    for (size_t k = 0; k < keep; ++k)
        blockHeight += lines[k].Height;
    out.LineCount = int(keep);

    float ax = AlignX(settings.Alignment), ay = AlignY(settings.Alignment);
    // Height 100 with a block of 40, centred, starts 30 below the top edge. If the block is taller
    // than the rect, the spare height is negative and a centred block sticks out equally at both
    // ends.
    float top = rect.yMax() - (rect.height - blockHeight) * ay;
    for (size_t k = 0; k < keep; ++k) {
        const Line& l = lines[k];
        float baseline = top - l.Ascent;
        float pen = rect.x + (rect.width - l.Width) * ax;
        for (size_t n = l.Begin; n < l.End; ++n) {
            const Item& it = items[n];
            if (it.C == U'\n' || !it.G) continue;
            const FontGlyph& g = *it.G;
            // Glyphs with no atlas area draw nothing but still move the pen.
            if (g.AtlasRect.width > 0 && g.AtlasRect.height > 0) {
                LaidGlyph lg;
                lg.Position = Rect(pen + g.Box.x, baseline + g.Box.y, g.Box.width, g.Box.height);
                lg.AtlasRect = g.AtlasRect;
                lg.Atlas = it.F->Atlas();
                lg.HasColor = it.Style->HasColor;
                lg.Color = Color32(it.Style->Color);
                out.Glyphs.push_back(lg);
            }
            pen += it.Advance;
        }
        top -= l.Height;
    }
}

} // namespace engine::ui
