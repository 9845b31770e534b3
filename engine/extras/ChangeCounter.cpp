/*
 * Counts the texels of a paintable texture that differ from a reference, inside an optional mask.
 * Enabled counters are held in one shared list, which All exposes. Tick rescans only when the
 * cached counts may be stale, and Measure does the scan, then records the target and version it
 * saw so that the next Tick can skip the work.
 */
#include "engine/extras/ChangeCounter.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {
std::vector<ChangeCounter*>& List() {
    static std::vector<ChangeCounter*> list;
    return list;
}

Color32 Sample(const Texture2D& t, int x, int y, int w, int h) {
    if (t.Width() == w && t.Height() == h) return t.GetPixel(x, y);
    // Maps the texel's centre by UV: x = 3 of w = 4 on a 2-wide texture gives 3.5 / 4 * 2 = 1.75,
    // so column 1. The min keeps the index inside the texture.
    int sx = std::min(t.Width() - 1, int((float(x) + 0.5f) / float(w) * float(t.Width())));
    int sy = std::min(t.Height() - 1, int((float(y) + 0.5f) / float(h) * float(t.Height())));
    return t.GetPixel(sx, sy);
}
} // namespace

ChangeCounter::~ChangeCounter() {
    std::erase(List(), this);
}
const std::vector<ChangeCounter*>& ChangeCounter::All() {
    return List();
}

void ChangeCounter::OnEnable() {
    // The search prevents a double entry; _due forces a measurement even if the paint version has
    // not moved.
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
    _due = true;
}
void ChangeCounter::OnDisable() {
    std::erase(List(), this);
}

void ChangeCounter::Tick() {
    if (!IsActiveAndEnabled()) return;
    PaintableTexture* p = Paintable.Get();
    if (!p) return;
    // The target is compared too, since two textures may carry the same version number.
    if (_due || p != _seenTarget || p->ChangeVersion() != _seen) Measure();
}

void ChangeCounter::Measure() {
    PaintableTexture* p = Paintable.Get();
    if (!p) return;
    const Texture2D& work = *p->Working();
    std::shared_ptr<Texture2D> ref = Reference ? Reference : p->SourceTexture();
    int w = work.Width(), h = work.Height();
    int changed = 0, counted = 0;
    auto differs = [this](Color32 a, Color32 b) {
        return std::abs(int(a.r) - int(b.r)) > Threshold || std::abs(int(a.g) - int(b.g)) > Threshold ||
               std::abs(int(a.b) - int(b.b)) > Threshold || std::abs(int(a.a) - int(b.a)) > Threshold;
    };
    // One index can serve all arrays only when their sizes match. A null reference also takes the
    // slow path, where opaque white stands in for it.
    bool sameSize = ref && ref->Width() == w && ref->Height() == h &&
                    (!Mask || (Mask->Width() == w && Mask->Height() == h));
    if (sameSize) {
        // The common case: straight over the three pixel arrays.
        const Color32* a = work.GetPixels().data();
        const Color32* b = ref->GetPixels().data();
        const Color32* m = Mask ? Mask->GetPixels().data() : nullptr;
        size_t n = size_t(w) * size_t(h);
        for (size_t i = 0; i < n; ++i) {
            // Alpha 127 is just under half of 255 and is skipped; 128 counts.
            if (m && m[i].a <= 127) continue;
            ++counted;
            if (a[i] != b[i] && differs(a[i], b[i])) ++changed;
        }
        _changed = changed;
        _mask = counted;
        _due = false;
        _seen = p->ChangeVersion();
        _seenTarget = p;
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (Mask && Sample(*Mask, x, y, w, h).a <= 127) continue;
            ++counted;
            Color32 a = work.GetPixel(x, y);
            Color32 b = ref ? Sample(*ref, x, y, w, h) : Color32(255, 255, 255, 255);
            if (std::abs(int(a.r) - int(b.r)) > Threshold || std::abs(int(a.g) - int(b.g)) > Threshold ||
                std::abs(int(a.b) - int(b.b)) > Threshold || std::abs(int(a.a) - int(b.a)) > Threshold)
                ++changed;
        }
    _changed = changed;
    _mask = counted;
    _due = false;
    _seen = p->ChangeVersion();
    _seenTarget = p;
}

} // namespace engine
