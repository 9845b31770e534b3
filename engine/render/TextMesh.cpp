/*
 * Lays text out into local-space quads and emits them as one draw textured by the font's atlas.
 * Size, bounds, content test and drawing each call Rebuild first, which returns early while its
 * inputs are unchanged. The const methods cast const away to refresh this cache, so even a bounds
 * query can write to the object and must not overlap another call from a second thread.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/DrawCollector.h"
#include "engine/render/detail/RenderPipeline.h"

namespace engine {
namespace {
// World text is rasterised at one size and scaled: crisp enough up close.
constexpr int RasterSize = 64;
} // namespace

engine::Font* TextMesh::UsedFont() {
    if (Font) return Font.get();
    // Created at the first call that needs it, then shared by every text without a font of its
    // own.
    static std::shared_ptr<engine::Font> fallback = Font::Default(RasterSize);
    return fallback.get();
}

void TextMesh::Rebuild() {
    engine::Font* f = UsedFont();
    // The atlas version counts as an input because the quads store UVs into the atlas. A new
    // setting that affects layout must be added both here and to the stored copies below.
    bool same = f == _builtFont && Text == _builtText && FontSize == _builtSize &&
                CharacterSize == _builtCharSize && LineSpacing == _builtSpacing && Anchor == _builtAnchor &&
                Alignment == _builtAlign && (!f || f->Atlas()->Version() == _builtAtlasVersion);
    if (same) return;
    _quads.clear();
    _size = Vector2::Zero();
    _offset = Vector2::Zero();
    _builtFont = f;
    _builtText = Text;
    _builtSize = FontSize;
    _builtCharSize = CharacterSize;
    _builtSpacing = LineSpacing;
    _builtAnchor = Anchor;
    _builtAlign = Alignment;
    // The inputs are already recorded, so a missing font leaves the text empty and the next call
    // returns early.
    if (!f) return;
    TextLayoutOptions options;
    options.Alignment = Alignment;
    options.LineSpacing = LineSpacing;
    TextLayoutResult r = f->Layout(Text, options, _quads);
    // Read after Layout, so that a version change during layout does not force another rebuild.
    _builtAtlasVersion = f->Atlas()->Version();
    // With CharacterSize 1, FontSize 20 and a 64-pixel font this is 20 / 10 / 64 = 0.03125, so 64
    // raster pixels span 2 units.
    float scale = CharacterSize * float(FontSize) / 10.0f / float(f->PixelSize());
    _size = r.Size * scale;
    // Relies on the anchor values running row by row through a 3x3 grid. Value 5 gives column 2,
    // row 1: the block moves left by its full width and up by half its height.
    int col = int(Anchor) % 3, row = int(Anchor) / 3;
    // Quads start at the block's top-left corner (0, 0) and go down.
    _offset = Vector2(-_size.x * 0.5f * float(col), _size.y * 0.5f * float(row));
    for (auto& q : _quads)
        q.Position = Rect(q.Position.x * scale + _offset.x, q.Position.y * scale + _offset.y,
                          q.Position.width * scale, q.Position.height * scale);
}

Vector2 TextMesh::LocalSize() {
    Rebuild();
    return _size;
}

Bounds TextMesh::WorldBounds() const {
    auto* self = const_cast<TextMesh*>(this);
    self->Rebuild();
    auto* t = GetTransform();
    // The offset is the block's top-left corner, so the minimum lies one height below it.
    Vector3 mn(_offset.x, _offset.y - _size.y, 0);
    Bounds local = Bounds::FromMinMax(mn, mn + Vector3(_size.x, _size.y, 0));
    local.extents.z = 0.001f;
    return t ? detail::TransformBounds(local, t->LocalToWorldMatrix()) : local;
}

bool TextMesh::HasContent() const {
    auto* self = const_cast<TextMesh*>(this);
    self->Rebuild();
    return !_quads.empty();
}

void TextMesh::Collect(detail::DrawCollector& out) {
    Rebuild();
    if (_quads.empty() || !_builtFont) return;
    Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
    Vector3 n = m.MultiplyVector(Vector3::Back()).Normalized();
    Color32 c(Color);
    uint32_t base = out.BeginDynamic();
    auto& v = out.Vertices();
    auto& idx = out.Indices();
    for (auto& q : _quads) {
        const Rect& p = q.Position;
        const Rect& uv = q.UV;
        // Taken anew for each quad, as every quad appends four vertices and its indices must start
        // at its own first one.
        uint32_t b = uint32_t(v.size());
        v.push_back({m.MultiplyPoint3x4({p.xMin(), p.yMin(), 0}), n, {uv.xMin(), uv.yMin()}, c});
        v.push_back({m.MultiplyPoint3x4({p.xMin(), p.yMax(), 0}), n, {uv.xMin(), uv.yMax()}, c});
        v.push_back({m.MultiplyPoint3x4({p.xMax(), p.yMax(), 0}), n, {uv.xMax(), uv.yMax()}, c});
        v.push_back({m.MultiplyPoint3x4({p.xMax(), p.yMin(), 0}), n, {uv.xMax(), uv.yMin()}, c});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            idx.push_back(b + i);
    }
    (void)base;
    out.EndDynamic(MaterialAt(0), _builtFont->Atlas().get());
}

} // namespace engine
