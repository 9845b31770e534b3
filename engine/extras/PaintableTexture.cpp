/*
 * Blends paint into a CPU copy of a source texture and sends the result to the GPU later, in one
 * go. Access to the copy goes through Working, which builds it when absent and hands it to the
 * material. Painting only edits texels, bumps the change count and sets the dirty flag; Upload
 * then applies the texture once and clears the flag. A static list of raw pointers, filled by
 * Awake and emptied by the destructor, lets the painting pass find the components.
 */
#include "engine/extras/PaintableTexture.h"

#include "engine/core/GameObject.h"
#include "engine/extras/PaintableSurface.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<PaintableTexture*>& List() {
    static std::vector<PaintableTexture*> list;
    return list;
}
uint8_t Mix(uint8_t a, uint8_t b, int alpha) {
    // a + (b - a) * alpha / 255, rounded to nearest.
    int v = int(a) * 255 + (int(b) - int(a)) * alpha;
    // Adding 127 before dividing by 255 rounds to nearest: from 0 to 1, alpha 128 gives (128 +
    // 127) / 255 = 1, while alpha 127 gives 254 / 255 = 0.
    return uint8_t(std::clamp((v + 127) / 255, 0, 255));
}
} // namespace

PaintableTexture* PaintableSurface::Target() const {
    if (PaintableTexture* p = Paintable.Get()) return p;
    return GetComponent<PaintableTexture>();
}

PaintableTexture::~PaintableTexture() {
    std::erase(List(), this);
}

const std::vector<PaintableTexture*>& PaintableTexture::All() {
    return List();
}

Color32 PaintableTexture::Blend(Color32 under, Color32 paint) {
    int a = paint.a;
    if (a >= 255) return paint;
    // Rounding means faint paint can leave a channel as it was: at alpha 1 a difference below 128
    // does not move it.
    return Color32(Mix(under.r, paint.r, a), Mix(under.g, paint.g, a), Mix(under.b, paint.b, a),
                   Mix(under.a, 255, a));
}

void PaintableTexture::Awake() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
    Working();
}

void PaintableTexture::SetSourceTexture(std::shared_ptr<Texture2D> source) {
    _source = std::move(source);
    // Working rebuilds only when there is no copy, so the old one must go first, along with its
    // paint.
    _working.reset();
    Working();
}

void PaintableTexture::SetSourceFromSprite(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !sprite->Texture()) {
        Log::Error(LogContext{DebugName()}, "SetSourceFromSprite: no sprite");
        return;
    }
    Rect r = sprite->Rect();
    // Fractions of a texel are cut off, and a rectangle thinner than one texel still yields one.
    int w = std::max(1, int(r.width)), h = std::max(1, int(r.height));
    auto t = std::make_shared<Texture2D>(w, h);
    std::vector<Color32> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * size_t(w) + size_t(x)] = sprite->Texture()->GetPixel(int(r.x) + x, int(r.y) + y);
    t->SetPixels(px);
    t->Apply();
    SetSourceTexture(t);
}

const std::shared_ptr<Texture2D>& PaintableTexture::Working() {
    if (!_working) {
        if (_source) {
            _working = std::make_shared<Texture2D>(_source->Width(), _source->Height());
            _working->SetPixels(_source->GetPixels());
        } else {
            _working = std::make_shared<Texture2D>(1, 1);
        }
        _working->Name = "painted";
        // A fresh copy is uploaded here at once, so the dirty flag need not be set.
        _working->Apply();
        ++_changes;
        // The material is assigned only when a copy is built. Later changes to TargetRenderer,
        // MaterialIndex or TextureProperty show only after the source is set again.
        Attach();
    }
    return _working;
}

void PaintableTexture::Attach() {
    Renderer* r = TargetRenderer.Get();
    if (!r) r = GetComponent<engine::Renderer>();
    // Without a renderer the copy can still be painted and read; it is just not displayed.
    if (!r || !_working) return;
    auto mats = r->Materials();
    if (MaterialIndex < 0 || size_t(MaterialIndex) >= mats.size()) {
        Log::Warning(LogContext{DebugName()}, "material {0} does not exist: the paint is not shown",
                     MaterialIndex);
        return;
    }
    mats[size_t(MaterialIndex)]->SetTexture(TextureProperty, _working);
}

int PaintableTexture::Width() {
    return Working()->Width();
}
int PaintableTexture::Height() {
    return Working()->Height();
}

bool PaintableTexture::PaintTexel(int x, int y, Color32 color) {
    Texture2D& t = *Working();
    if (x < 0 || y < 0 || x >= t.Width() || y >= t.Height()) return false;
    Color32 old = t.GetPixel(x, y);
    Color32 now = Blend(old, color);
    // Paint that alters nothing must not bump the version or cause an upload.
    if (now == old) return false;
    t.SetPixel(x, y, now);
    ++_changes;
    _dirty = true;
    return true;
}

int PaintableTexture::PaintDisc(const Vector2& uv, float radius, Color32 color) {
    // The negated comparison also rejects a NaN radius, and non-finite coordinates must not reach
    // the integer casts below.
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || !(radius > 0)) return 0;
    Texture2D& t = *Working();
    int w = t.Width(), h = t.Height();
    float cx = uv.x * float(w), cy = uv.y * float(h);
    // These bounds are slightly generous, and the distance test decides. With cx = cy = 4 and
    // radius 1 they span 2 to 5, but only the four texels with centres at 3.5 and 4.5 pass. A disc
    // wholly off the texture gives an empty range.
    int x0 = std::max(0, int(std::floor(cx - radius - 0.5f))),
        x1 = std::min(w - 1, int(std::ceil(cx + radius)));
    int y0 = std::max(0, int(std::floor(cy - radius - 0.5f))),
        y1 = std::min(h - 1, int(std::ceil(cy + radius)));
    float r2 = radius * radius;
    int changed = 0;
    for (int y = y0; y <= y1; ++y) {
        float dy = float(y) + 0.5f - cy;
        for (int x = x0; x <= x1; ++x) {
            float dx = float(x) + 0.5f - cx;
            if (dx * dx + dy * dy > r2) continue;
            Color32 old = t.GetPixel(x, y);
            Color32 now = Blend(old, color);
            if (now == old) continue;
            t.SetPixel(x, y, now);
            ++changed;
        }
    }
    // The version goes up once per disc, however many texels changed.
    if (changed) {
        ++_changes;
        _dirty = true;
    }
    return changed;
}

void PaintableTexture::Clear() {
    Texture2D& t = *Working();
    if (_source)
        t.SetPixels(_source->GetPixels());
    else
        t.SetPixel(0, 0, Color32(255, 255, 255, 255));
    ++_changes;
    _dirty = true;
}

void PaintableTexture::Upload() {
    if (!_dirty || !_working) return;
    _dirty = false;
    _working->Apply();
}

} // namespace engine
