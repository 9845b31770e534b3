/*
 * Paints textures texel by texel from mathematical shapes and wraps them as sprites. The four
 * makers hand Picture their areas, a texture size and a Look; it turns each texel into a world
 * point, then into the area's own u and v, and asks InsideShape whether it is covered. The
 * scripted player plans its strokes with the same test, so changing a shape moves both the picture
 * and the strokes.
 */
#include "content/minigames/SandPaint/SandPaintArt.h"

#include "engine/render/Texture2D.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace heist::content::sandpaint {

using engine::Color32;
using Scripts = MiniGame::SandPaint::Scripts::PaintableLevelData;

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
constexpr int RingTexels = 2;
const Color32 Clear(255, 255, 255, 0);
const Color32 StickerPaper(250, 246, 238, 160);
const Color32 GuideFill(214, 210, 204, 150);
const Color32 Outline(58, 52, 60, 255);

// The radius falls evenly with the angle, from 0.92 at a point to 0.42 midway between two. Adding
// 20 * Pi, fifty whole steps of 2 * Pi / 5, keeps fmod's argument positive without turning the
// star.
float StarRadius(float angle) {
    // Five points, one straight up.
    // a: the angle from the nearest point, in [-Pi / 5, Pi / 5].
    float a = std::fmod(angle - Pi / 2 + Pi / 5 + 20 * Pi, 2 * Pi / 5) - Pi / 5;
    return 0.42f + 0.5f * (1.0f - std::abs(a) / (Pi / 5));
}

using Inside = std::function<bool(int x, int y)>;

// Inside texels within RingTexels of an outside one.
bool OnRing(const Inside& inside, int x, int y) {
    if (!inside(x, y)) return false;
    // The neighbourhood is a disc: offset (1, 1) counts, but (2, 1) gives 5 > 4 and does not.
    for (int dy = -RingTexels; dy <= RingTexels; ++dy)
        for (int dx = -RingTexels; dx <= RingTexels; ++dx)
            if (dx * dx + dy * dy <= RingTexels * RingTexels && !inside(x + dx, y + dy)) return true;
    return false;
}

// Paintable is fill alone, Guide outline and fill, Stroke outline around a clear middle, Reference
// outline and opaque sand colour.
enum class Look { Paintable, Guide, Stroke, Reference };

// The picture plane on a w x h texture: texel (x, y) lies at world (WorldX(x), WorldZ(y)).
struct PictureMap {
    int Width, Height;
    float WorldX(int x) const {
        return (float(x) + 0.5f) / float(Width) * 2 * PictureHalfWidth - PictureHalfWidth;
    }
    float WorldZ(int y) const {
        return (float(y) + 0.5f) / float(Height) * (PictureMaxZ - PictureMinZ) + PictureMinZ;
    }
};

Inside AreaTexels(const PictureMap& map, const AreaPlan& area) {
    return [map, area](int x, int y) {
        // Texels off the texture count as outside, so OnRing may probe past the border.
        if (x < 0 || y < 0 || x >= map.Width || y >= map.Height) return false;
        // Scales the area's square to [-1, 1]: with X = 1 and Size = 2, world x 1.5 gives u = 0.5.
        float u = (map.WorldX(x) - area.X) / (area.Size / 2);
        float v = (map.WorldZ(y) - area.Z) / (area.Size / 2);
        return std::abs(u) <= 1 && std::abs(v) <= 1 && InsideShape(area.Shape, u, v);
    };
}

std::shared_ptr<engine::Sprite> Picture(const std::vector<AreaPlan>& areas, int width, int height, Look look,
                                        const char* name) {
    PictureMap map{width, height};
    auto texture = std::make_shared<engine::Texture2D>(width, height, Clear);
    for (auto& area : areas) {
        Inside inside = AreaTexels(map, area);
        Color32 fill = look == Look::Paintable ? StickerPaper
                       : look == Look::Guide   ? GuideFill
                                               : Color32(SandColor(area.Color));
        fill.a = look == Look::Reference ? 255 : fill.a;
        bool ring = look != Look::Paintable;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (!inside(x, y)) continue;
                if (ring && OnRing(inside, x, y))
                    texture->SetPixel(x, y, Outline);
                else if (look != Look::Stroke)
                    texture->SetPixel(x, y, fill);
            }
    }
    float ppu = float(width) / (2 * PictureHalfWidth);
    return engine::Sprite::FromTexture(texture, ppu, name);
}

int PictureHeight(int width) {
    // A width of 256 gives 281.6, rounded to 282, which keeps the texels nearly square.
    return int(float(width) * (PictureMaxZ - PictureMinZ) / (2 * PictureHalfWidth) + 0.5f);
}
} // namespace

bool InsideShape(AreaShape shape, float u, float v) {
    switch (shape) {
    case AreaShape::Circle:
        return u * u + v * v < 0.9f * 0.9f;
    case AreaShape::Heart: {
        // The scaling shrinks the heart curve to fit the unit square, and the 0.2 shifts it down.
        float x = u * 1.2f, y = v * 1.25f + 0.2f;
        float a = x * x + y * y - 1;
        return a * a * a - x * x * y * y * y < 0;
    }
    case AreaShape::Triangle:
        // The half width shrinks from 0.9 at the base, v = -0.8, to 0 at the tip, v = 0.85.
        return v > -0.8f && v < 0.85f && std::abs(u) < 0.9f * (0.85f - v) / 1.65f;
    case AreaShape::Cone:
        return InsideShape(AreaShape::Triangle, u, -v);
    case AreaShape::Square: {
        // A square with rounded corners: x and y measure how far the point lies beyond a core of
        // half side 0.65. (0.84, 0) is inside, while (0.8, 0.8) gives 0.045 > 0.04 and is outside.
        float x = std::max(std::abs(u) - 0.65f, 0.0f), y = std::max(std::abs(v) - 0.65f, 0.0f);
        return x * x + y * y < 0.2f * 0.2f;
    }
    case AreaShape::Star:
        return std::sqrt(u * u + v * v) < StarRadius(std::atan2(v, u));
    case AreaShape::Drop:
        // The disc and the taper are both 0.6 wide to each side at v = -0.3, so they join without
        // a step.
        return (u * u + (v + 0.3f) * (v + 0.3f) < 0.6f * 0.6f) ||
               (v >= -0.3f && v < 0.9f && std::abs(u) < 0.6f * (0.9f - v) / 1.2f);
    }
    return false;
}

std::shared_ptr<engine::Sprite> PaintableSticker(const AreaPlan& area) {
    return Picture({area}, StickerSize, StickerSize, Look::Paintable, "PaintableSticker");
}

std::shared_ptr<engine::Sprite> GuideSticker(const AreaPlan& area) {
    return Picture({area}, StickerSize, StickerSize, Look::Guide, "GuideSticker");
}

std::shared_ptr<engine::Sprite> StrokeSticker(const LevelPlan& level) {
    return Picture(level.Areas, PictureTexels, PictureHeight(PictureTexels), Look::Stroke, "StrokeSticker");
}

std::shared_ptr<engine::Sprite> TemplateImage(const LevelPlan& level) {
    return Picture(level.Areas, PictureTexels, PictureHeight(PictureTexels), Look::Reference,
                   "TemplateImage");
}

engine::Color SandColor(Scripts::ButtonColor color) {
    auto& table = Scripts::DefaultColors();
    auto it = table.find(color);
    // A colour missing from the table becomes white.
    return it == table.end() ? engine::Color::White() : it->second;
}

} // namespace heist::content::sandpaint
