/*
 * Finds or loads the font for a file path and pixel size, keeping loaded fonts in a bounded cache
 * and remembering the paths that failed. Upright text without a face skips the cache and goes to
 * Font::Default.
 */
#include "engine/ui/FontCache.h"

#include "engine/log/Log.h"
#include "engine/render/FontLru.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace engine::ui {
namespace {
struct Cache {
    FontLru<std::tuple<std::string, int>> Fonts{64};
    std::set<std::string> Failed;
};
Cache& C() {
    static Cache c;
    return c;
}
} // namespace

std::shared_ptr<Font> FontCache::Get(const std::shared_ptr<Font>& face, int pixelSize, bool bold,
                                     bool italic) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (face && face->PixelSize() == pixelSize) return face;
    std::string path;
    if (face) {
        path = face->Path();
    } else {
        const char* file = bold ? (italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf")
                                : (italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf");
        if (!italic) return Font::Default(pixelSize, bold);
        auto found = Font::FindFontFile(file);
        if (!found) return Font::Default(pixelSize, bold);
        path = *found;
    }
    auto key = std::make_tuple(path, pixelSize);
    auto& c = C();
    if (auto f = c.Fonts.Find(key)) return f;
    // Failures are kept by path whatever the size, so a bad file is tried and logged once. The
    // caller gets back the face it passed, at that face's own size, or null if it passed none.
    if (c.Failed.count(path)) return face;
    auto font = Font::Load(path, pixelSize);
    if (!font) {
        c.Failed.insert(path);
        Log::Error("font {0} could not be loaded at size {1}", path, pixelSize);
        return face;
    }
    c.Fonts.Put(key, font);
    return font;
}

void FontCache::Clear() {
    // Failed paths stay remembered, so clearing does not make them load again.
    C().Fonts.Clear();
}
size_t FontCache::Size() {
    return C().Fonts.Size();
}
size_t FontCache::Capacity() {
    return C().Fonts.Capacity();
}
void FontCache::SetCapacity(size_t fonts) {
    C().Fonts.SetCapacity(fonts);
}

} // namespace engine::ui
