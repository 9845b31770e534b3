#include "engine/ui/FontCache.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace engine::ui {
namespace {
struct Cache {
    std::map<std::tuple<std::string, int>, std::shared_ptr<Font>> Fonts;
    std::set<std::string> Failed;
};
Cache& C() {
    static Cache c;
    return c;
}
} // namespace

std::shared_ptr<Font> FontCache::Get(const std::shared_ptr<Font>& face, int pixelSize, bool bold, bool italic) {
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
    if (auto it = c.Fonts.find(key); it != c.Fonts.end()) return it->second;
    if (c.Failed.count(path)) return face;
    auto font = Font::Load(path, pixelSize);
    if (!font) {
        c.Failed.insert(path);
        Log::Error("font {0} could not be loaded at size {1}", path, pixelSize);
        return face;
    }
    c.Fonts[key] = font;
    return font;
}

void FontCache::Clear() { C().Fonts.clear(); }

} // namespace engine::ui
