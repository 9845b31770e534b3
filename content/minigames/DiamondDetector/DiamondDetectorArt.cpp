/*
 * Builds the detector games' visuals from shared primitives and small generated textures. The
 * material, node and shape helpers forward to the shared art code under one group name, while the
 * sprite and label helpers set up renderers directly. The three sprites follow one path: a
 * coverage function over the unit square is sampled into a white texture's alpha, and the finished
 * sprite is kept in a function-local static. Callers get a reference to that same sprite, so tint
 * belongs on the renderer and not in the texture.
 */
#include "content/minigames/DiamondDetector/DiamondDetectorArt.h"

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

namespace heist::content::diamonddetector {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

std::shared_ptr<engine::Material> FlatMaterial(const Color& color, bool lit) {
    return art::FlatMaterial("DiamondDetector", color, {lit ? art::Shading::Lit : art::Shading::Unlit});
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    return art::Node(name, parent, position, euler, scale);
}

GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent,
                  const Vector3& position, const Vector3& scale, const Color& color, const Vector3& euler,
                  bool lit) {
    return art::Shape("DiamondDetector", engine::Mesh::SharedPrimitive(type), name, parent, position, scale,
                      color, euler, {{lit ? art::Shading::Lit : art::Shading::Unlit}});
}

engine::SpriteRenderer* SpriteOn(GameObject* go, const std::shared_ptr<engine::Sprite>& sprite,
                                 const Color& color, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->Sprite = sprite;
    r->Color = color;
    r->SortingOrder = order;
    r->CastShadows = false;
    r->ReceiveShadows = false;
    return r;
}

engine::TextMesh* Label(const std::string& name, GameObject* parent, const Vector3& at, float em,
                        const Color& color, const std::string& text, const Vector3& euler) {
    constexpr int FontSize = 64;
    auto* label = Node(name, parent, at, euler)->AddComponent<engine::TextMesh>();
    label->FontSize = FontSize;
    // Character size and font size work as a product here, so em * 10 is divided by the font size:
    // an em of 0.64 gives 6.4 / 64 = 0.1. Raising FontSize alone therefore sharpens the glyphs
    // without enlarging the text.
    label->CharacterSize = em * 10.0f / float(FontSize);
    label->Anchor = engine::TextAnchor::MiddleCenter;
    label->Alignment = engine::TextAlignment::Center;
    label->Color = color;
    label->Text = text;
    label->CastShadows = false;
    label->SortingOrder = 5;
    return label;
}

namespace {

// Samples coverage at pixel centres, so at size 64 the first x is 0.5 / 64, about 0.008. The
// texture size doubles as the pixels per unit, which keeps the sprite one unit across at any
// resolution.
std::shared_ptr<engine::Sprite> DrawnSprite(const std::string& name, int size,
                                            const std::function<float(float, float)>& coverage) {
    auto tex = std::make_shared<engine::Texture2D>(size, size, engine::Color32(255, 255, 255, 0));
    tex->Name = name;
    std::vector<engine::Color32> pixels(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Coverage functions return unbounded values, for instance 11.52 at the bar's middle,
            // and the clamp must come before the conversion to a byte.
            float a = std::clamp(coverage((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size)),
                                 0.0f, 1.0f);
            pixels[size_t(y) * size_t(size) + size_t(x)] =
                engine::Color32(255, 255, 255, uint8_t(a * 255.0f));
        }
    tex->SetPixels(pixels);
    tex->Apply();
    return engine::Sprite::Create(tex, engine::Rect(0, 0, float(size), float(size)), {0.5f, 0.5f},
                                  float(size), name);
}

} // namespace

const std::shared_ptr<engine::Sprite>& BarSprite() {
    static std::shared_ptr<engine::Sprite> sprite =
        DrawnSprite("DiamondDetectorBar", 64, [](float x, float y) {
            const float r = 0.18f, edge = 1.0f / 64.0f;
            // Distance beyond an inner square of half-width 0.32, zero inside it; rounding by r
            // then gives the corners. At the corner (1, 1) both parts are 0.18, their length is
            // about 0.255, and the result is negative, so the corner is clear.
            float dx = std::max(std::abs(x - 0.5f) - (0.5f - r), 0.0f);
            float dy = std::max(std::abs(y - 0.5f) - (0.5f - r), 0.0f);
            return (r - std::sqrt(dx * dx + dy * dy)) / edge;
        });
    return sprite;
}

const std::shared_ptr<engine::Sprite>& LampSprite() {
    static std::shared_ptr<engine::Sprite> sprite =
        DrawnSprite("DiamondDetectorLamp", 64, [](float x, float y) {
            float d = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f));
            // Scaling by the texture size makes the edge fade over one pixel: opaque up to a
            // radius of about 0.464, clear from 0.48.
            return (0.48f - d) * 64.0f;
        });
    return sprite;
}

const std::shared_ptr<engine::Sprite>& DiamondLampSprite() {
    static std::shared_ptr<engine::Sprite> sprite =
        DrawnSprite("DiamondDetectorDiamondLamp", 64, [](float x, float y) {
            // A cut gem: a wide crown over a pointed pavilion.
            float cx = std::abs(x - 0.5f);
            // The crown narrows from a half-width of 0.46 at y 0.62 to 0.22 at 0.92. The part
            // below tapers from the same 0.46 to a point at 0.06, so the halves meet without a
            // step.
            if (y > 0.62f) return (0.92f - y) > 0 && cx < 0.46f - (y - 0.62f) * 0.8f ? 1.0f : 0.0f;
            return cx < 0.46f * (y - 0.06f) / 0.56f ? 1.0f : 0.0f;
        });
    return sprite;
}

std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    return art::Controller("DiamondDetector", name);
}

} // namespace heist::content::diamonddetector
