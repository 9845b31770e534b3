/*
 * Recolours copies of the screens' shape textures and turns them into new sprites. GradientBox
 * blends by row and Badge by the ring's alpha; both keep the base shape's alpha, so its smooth
 * edges survive.
 */
#include "content/screens/shop/ShopArt.h"

#include "content/screens/ScreenStyle.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace heist::content::screens::shop {

namespace {

engine::Color32 ToColor32(const engine::Color& c, uint8_t alpha) {
    auto channel = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return engine::Color32(channel(c.r), channel(c.g), channel(c.b), alpha);
}

std::shared_ptr<engine::Sprite> Baked(const engine::Texture2D& shape,
                                      const std::vector<engine::Color32>& pixels, const char* name) {
    return SpriteFromPixels(shape.Width(), shape.Height(), pixels, name);
}

} // namespace

std::shared_ptr<engine::Sprite> GradientBox(float width, float height, float radius, const engine::Color& top,
                                            const engine::Color& bottom) {
    // This reference relies on RoundedBox caching its sprites, since the returned pointer is gone
    // after this line.
    const engine::Texture2D& shape = *RoundedBox(width, height, radius)->Texture();
    int w = shape.Width(), h = shape.Height();
    // A copy, so the shared box keeps its pixels.
    std::vector<engine::Color32> pixels = shape.GetPixels();
    for (int y = 0; y < h; ++y) {
        // Row 0 is the bottom of the picture.
        float t = h > 1 ? float(y) / float(h - 1) : 0.0f;
        engine::Color c = engine::Color::Lerp(bottom, top, t);
        for (int x = 0; x < w; ++x) {
            auto& p = pixels[size_t(y) * size_t(w) + size_t(x)];
            p = ToColor32(c, p.a);
        }
    }
    return Baked(shape, pixels, "ShopCard");
}

std::shared_ptr<engine::Sprite> Badge(const engine::Color& inner, const engine::Color& ring) {
    const engine::Texture2D& disc = *Disc()->Texture();
    const engine::Texture2D& rim = *Ring(0.22f)->Texture();
    std::vector<engine::Color32> pixels = disc.GetPixels();
    const std::vector<engine::Color32>& rimPixels = rim.GetPixels();
    // Pixels pair up by index, so both textures need equal dimensions. Ring alpha 255 gives the
    // ring colour, 0 the inner one, and values between blend the edge.
    for (size_t i = 0; i < pixels.size() && i < rimPixels.size(); ++i) {
        float r = rimPixels[i].a / 255.0f;
        pixels[i] = ToColor32(engine::Color::Lerp(inner, ring, r), pixels[i].a);
    }
    return Baked(disc, pixels, "ShopBadge");
}

} // namespace heist::content::screens::shop
