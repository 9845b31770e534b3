/*
 * Makes a label's quads from a cached glyph layout. Layout rebuilds the cache only when its key
 * differs, and both PopulateMesh and PreferredSize go through it. The reference it returns is to
 * that cache, so a later rebuild changes its contents.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

const TextLayoutOutput& Text::Layout() {
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->Rect() : Rect();
    // Must hold every input the layout depends on; a setting left out would keep returning old
    // glyphs when it changes.
    Key k{_text,       Font.get(), FontSize, Alignment, HorizontalOverflow, VerticalOverflow,
          LineSpacing, RichText,   r.width,  r.height};
    if (_built && k == _key) {
        // Same layout; only the rect may have moved.
        return _out;
    }
    TextStyle base;
    base.Size = FontSize;
    auto runs = RichText::Parse(_text, base, RichText);
    TextSettings s;
    s.Face = Font;
    s.Alignment = Alignment;
    s.Horizontal = HorizontalOverflow;
    s.Vertical = VerticalOverflow;
    s.LineSpacing = LineSpacing;
    // Laid out around a rect at the origin, so moving the rect keeps the cache.
    TextLayout::Layout(runs, s, Rect(0, 0, r.width, r.height), _out);
    _key = std::move(k);
    _built = true;
    ++_layouts;
    return _out;
}

void Text::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const TextLayoutOutput& out = Layout();
    Rect r = rt->Rect();
    for (const LaidGlyph& g : out.Glyphs) {
        // Atlas texels become 0 to 1 coordinates: x = 64 in a 256-wide atlas gives 0.25.
        float aw = float(g.Atlas ? g.Atlas->Width() : 1), ah = float(g.Atlas ? g.Atlas->Height() : 1);
        Rect uv(g.AtlasRect.x / aw, g.AtlasRect.y / ah, g.AtlasRect.width / aw, g.AtlasRect.height / ah);
        Rect p(g.Position.x + r.x, g.Position.y + r.y, g.Position.width, g.Position.height);
        // A tag's colour replaces the label's colour but is still scaled by the label's alpha, so
        // fading the label fades tagged text too.
        Color32 c =
            g.HasColor ? Color32(engine::Color(g.Color) * engine::Color(1, 1, 1, Color.a)) : Color32(Color);
        mesh.AddQuad(p, uv, c, g.Atlas);
    }
}

Vector2 Text::PreferredSize() {
    return Layout().Size;
}

} // namespace engine::ui
