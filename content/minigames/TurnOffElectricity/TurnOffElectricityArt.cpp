/*
 * Wraps the shared art helpers so that everything made here is registered under one owner name,
 * and draws the sprites from formulas instead of image files. Each sprite function hands
 * DrawnSprite a coverage function over the unit square; DrawnSprite samples it once per texel,
 * clamps the result and stores it as the alpha of a white texture. Coverage functions may
 * therefore return values far outside 0..1. The sprites are function statics, drawn on first use
 * and then shared, so a caller must not alter one for its own purposes.
 */
#include "content/minigames/TurnOffElectricity/TurnOffElectricityArt.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "services/boot/ContentPath.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace heist::content::turnoffelectricity {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

std::shared_ptr<engine::Material> FlatMaterial(const Color& color, bool lit) {
    return art::FlatMaterial("TurnOffElectricity", color, {lit ? art::Shading::Lit : art::Shading::Unlit});
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    return art::Node(name, parent, position, euler, scale);
}

GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent,
                  const Vector3& position, const Vector3& scale, const Color& color, const Vector3& euler,
                  bool lit) {
    return art::Shape("TurnOffElectricity", engine::Mesh::SharedPrimitive(type), name, parent, position,
                      scale, color, euler, {{lit ? art::Shading::Lit : art::Shading::Unlit}});
}

namespace {

// A white sprite of size x size texels whose alpha is `coverage` at each
// texel centre (in 0..1 coordinates, y up), `across` world units wide.
std::shared_ptr<engine::Sprite> DrawnSprite(const std::string& name, int size,
                                            const std::function<float(float, float)>& coverage,
                                            float across = 1.0f) {
    auto tex = std::make_shared<engine::Texture2D>(size, size, engine::Color32(255, 255, 255, 0));
    tex->Name = name;
    std::vector<engine::Color32> pixels(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The clamp also protects the conversion to uint8_t below, which is undefined for a
            // float outside the byte's range.
            float a = std::clamp(coverage((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size)),
                                 0.0f, 1.0f);
            pixels[size_t(y) * size_t(size) + size_t(x)] =
                engine::Color32(255, 255, 255, uint8_t(a * 255.0f));
        }
    tex->SetPixels(pixels);
    tex->Apply();
    // The last number is pixels per unit: 64 texels at 4 units across give 16, while the default
    // of 1 unit gives 64.
    return engine::Sprite::Create(tex, engine::Rect(0, 0, float(size), float(size)), {0.5f, 0.5f},
                                  float(size) / across, name);
}

// Signed distance from p to the segment ab.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // Clamping t to the segment measures from the nearer end for points beyond it, which gives
    // strokes round ends. The ends a and b must differ, as their squared distance is the divisor.
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// t holds three corners as x, y pairs. The point is inside when it lies on the same side of all
// three edges, so the corners may run either way round, and points on an edge count as inside.
bool InsideTriangle(float px, float py, const float* t) {
    auto side = [&](int i, int j) {
        return (t[2 * j] - t[2 * i]) * (py - t[2 * i + 1]) - (t[2 * j + 1] - t[2 * i + 1]) * (px - t[2 * i]);
    };
    float a = side(0, 1), b = side(1, 2), c = side(2, 0);
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

} // namespace

const std::shared_ptr<engine::Sprite>& RoundedSquareSprite() {
    static std::shared_ptr<engine::Sprite> sprite =
        DrawnSprite("TurnOffElectricityTile", 64, [](float x, float y) {
            const float r = 0.2f, edge = 1.0f / 64.0f;
            // Only the part of the offset beyond the inner square counts, so straight sides and
            // round corners share one distance test. Dividing by a texel's width softens the rim:
            // the outermost texel at mid-height has dx = 0.1922, and (0.2 - 0.1922) * 64 = 0.5,
            // half opaque.
            float dx = std::max(std::abs(x - 0.5f) - (0.5f - r), 0.0f);
            float dy = std::max(std::abs(y - 0.5f) - (0.5f - r), 0.0f);
            return (r - std::sqrt(dx * dx + dy * dy)) / edge;
        });
    return sprite;
}

const std::shared_ptr<engine::Sprite>& TickSprite() {
    static std::shared_ptr<engine::Sprite> sprite = DrawnSprite(
        "TurnOffElectricityTick", 64,
        [](float x, float y) {
            const float w = 0.09f, edge = 1.0f / 64.0f;
            // The smaller of the two distances joins the strokes at their common point (0.42,
            // 0.26). As w is measured to each side, a stroke is 0.18 of the sprite wide, or 0.72
            // units at 4 units across.
            float d = std::min(SegmentDistance(x, y, 0.18f, 0.52f, 0.42f, 0.26f),
                               SegmentDistance(x, y, 0.42f, 0.26f, 0.84f, 0.76f));
            return (w - d) / edge;
        },
        TickSpriteUnits);
    return sprite;
}

const std::shared_ptr<engine::Sprite>& BoltSprite() {
    static std::shared_ptr<engine::Sprite> sprite =
        DrawnSprite("TurnOffElectricityBolt", 64, [](float x, float y) {
            // Two triangles meeting at a slanted waist: a lightning bolt.
            static const float upper[] = {0.62f, 0.98f, 0.22f, 0.42f, 0.58f, 0.50f};
            static const float lower[] = {0.40f, 0.02f, 0.80f, 0.58f, 0.42f, 0.50f};
            // The answer is plain in or out, so unlike the tile and the tick the bolt has hard
            // edges.
            return InsideTriangle(x, y, upper) || InsideTriangle(x, y, lower) ? 1.0f : 0.0f;
        });
    return sprite;
}

const std::shared_ptr<engine::Sprite>& SparkSprite() {
    static std::shared_ptr<engine::Sprite> sprite =
        DrawnSprite("TurnOffElectricitySpark", 32, [](float x, float y) {
            float d = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f));
            // Fully opaque up to d = 0.5 - 1/3 = 0.17, then fading evenly to nothing at the rim;
            // at d = 0.25 the alpha is 0.75.
            return (0.5f - d) * 3.0f;
        });
    return sprite;
}

std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    return art::Controller("TurnOffElectricity", name);
}

} // namespace heist::content::turnoffelectricity
