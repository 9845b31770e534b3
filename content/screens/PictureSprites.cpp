// Flat coloured pictures drawn into small textures once: stars and regular polygons.
#include "content/screens/RewardFeatureContent.h"
#include "content/screens/ScreenStyle.h"

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace heist::content::screens {

namespace {

constexpr int Size = 128;
constexpr float Radius = 60.0f;

engine::Color32 ToColor32(const engine::Color& c) {
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return engine::Color32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Signed distance to a star (or, with equal radii, a polygon) of n points,
// point up: inside when the texel is within the edge between two corners.
float StarDistance(float x, float y, int points, float inner) {
    float dx = x - Size * 0.5f, dy = y - Size * 0.5f;
    float r = std::hypot(dx, dy);
    if (r < 1e-4f) return -Radius * inner;
    float angle = std::atan2(dx, dy); // 0 is up
    float sector = 2.0f * std::numbers::pi_v<float> / float(points);
    float a = std::fmod(std::fabs(angle), sector);
    if (a > sector * 0.5f) a = sector - a;
    // The edge runs from the outer corner (angle 0, R) to the inner one (sector / 2, R * inner).
    float ox = 0, oy = Radius;
    float ix = Radius * inner * std::sin(sector * 0.5f), iy = Radius * inner * std::cos(sector * 0.5f);
    float px = r * std::sin(a), py = r * std::cos(a);
    float ex = ix - ox, ey = iy - oy;
    // Positive outside: the edge's normal points away from the centre.
    float nx = -ey, ny = ex;
    float len = std::hypot(nx, ny);
    if (nx * ox + ny * oy < 0) nx = -nx, ny = -ny;
    return ((px - ox) * nx + (py - oy) * ny) / len;
}

} // namespace

std::shared_ptr<engine::Sprite> StarSprite(int points, float innerRatio, const engine::Color& color) {
    static std::map<std::tuple<int, int, uint32_t>, std::shared_ptr<engine::Sprite>> cache;
    engine::Color32 c = ToColor32(color);
    uint32_t packed = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    auto key = std::make_tuple(points, int(std::lround(innerRatio * 100)), packed);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto sprite = ShapeSprite(
        Size, Size, [=](float x, float y) { return StarDistance(x, y, points, innerRatio); }, "Star", c);
    cache[key] = sprite;
    return sprite;
}

std::shared_ptr<engine::Sprite> PolygonSprite(int sides, const engine::Color& color) {
    // A polygon is a star whose inner corners sit on its edges' middles.
    float inner = std::cos(std::numbers::pi_v<float> / float(sides));
    return StarSprite(sides, inner, color);
}

} // namespace heist::content::screens
