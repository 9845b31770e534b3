/*
 * Supplies the radio's look: plain coloured shapes, a bar and a disc sprite drawn in code, and the
 * animator controller read from a content file. Shape builds on Node for the transform and on
 * FlatMaterial for the colour. Materials, sprites and the controller are made once and kept in
 * statics, so callers share them and a change to one shows wherever it is used.
 */
#include "content/minigames/SpectrumFixer/SpectrumFixerArt.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "services/boot/ContentPath.h"

#include <cmath>
#include <map>

namespace heist::content::spectrumfixer {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

std::shared_ptr<engine::Material> FlatMaterial(const Color& color) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    // The hex text is the cache key, so colours that differ by less than its precision share one
    // material, which keeps the colour of whichever was asked for first.
    std::string key = color.ToHex(true);
    auto& slot = cache[key];
    if (!slot) {
        slot = std::make_shared<engine::Material>(engine::MaterialKind::Lit, "SpectrumFixer " + key);
        slot->SetColor(color);
    }
    return slot;
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    GameObject* go = GameObject::Create(name, parent);
    auto* t = go->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
    return go;
}

// Takes scale before the angles, while Node takes the angles before scale. Both are Vector3, so a
// swap would compile without complaint.
GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent,
                  const Vector3& position, const Vector3& scale, const Color& color, const Vector3& euler) {
    GameObject* go = Node(name, parent, position, euler, scale);
    go->AddComponent<engine::MeshFilter>()->SharedMesh = engine::Mesh::SharedPrimitive(type);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(FlatMaterial(color));
    // A radio seen from the front: nothing falls on anything worth the cost.
    renderer->CastShadows = false;
    renderer->ReceiveShadows = false;
    return go;
}

const std::shared_ptr<engine::Sprite>& BarSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        auto tex = std::make_shared<engine::Texture2D>(32, 4);
        tex->Name = "SpectrumFixerBar";
        tex->Apply();
        // At 2 pixels per unit the bar is 16 by 2 units. The pivot is in the middle of the left
        // edge, so stretching it in x makes it grow to the right only.
        return engine::Sprite::Create(tex, engine::Rect(0, 0, 32, 4), {0.0f, 0.5f}, 2.0f, "SpectrumFixerBar");
    }();
    return sprite;
}

const std::shared_ptr<engine::Sprite>& DiscSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        const int size = 64;
        auto tex = std::make_shared<engine::Texture2D>(size, size, engine::Color32(255, 255, 255, 0));
        tex->Name = "SpectrumFixerDisc";
        std::vector<engine::Color32> pixels(size_t(size) * size_t(size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = float(x) + 0.5f - size * 0.5f, dy = float(y) + 0.5f - size * 0.5f;
                // The distance from the texel's centre inward to the circle, which serves as alpha
                // over the last texel to soften the rim. At x = 0, y = 32 the centre is 31.504
                // away, leaving 0.496 and an alpha of 126.
                float edge = size * 0.5f - std::sqrt(dx * dx + dy * dy);
                float a = edge <= 0 ? 0.0f : (edge >= 1 ? 1.0f : edge);
                pixels[size_t(y) * size_t(size) + size_t(x)] =
                    engine::Color32(255, 255, 255, uint8_t(a * 255));
            }
        tex->SetPixels(pixels);
        tex->Apply();
        // Pixels per unit equals the texture's size, so the disc is one unit across and its scale
        // is its diameter.
        return engine::Sprite::Create(tex, engine::Rect(0, 0, float(size), float(size)), {0.5f, 0.5f},
                                      float(size), "SpectrumFixerDisc");
    }();
    return sprite;
}

// Covers the children present at the time of the call. Those added later keep their own layer.
void SetLayerRecursively(GameObject* go, int layer) {
    go->SetLayer(layer);
    auto* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        SetLayerRecursively(t->GetChild(i)->GetGameObject(), layer);
}

std::shared_ptr<engine::AnimatorController> Controller() {
    static std::shared_ptr<engine::AnimatorController> cached;
    static bool failed = false;
    // A failure is remembered as well as a success, so the file is tried once and the error logged
    // once. After a failure the result stays null, which callers must expect.
    if (cached || failed) return cached;
    const std::string file = "minigames/SpectrumFixer/anim/SpectrumFixer.controller.json";
    auto path = heist::services::FindContentFile(file);
    if (!path) {
        failed = true;
        engine::Log::Error("SpectrumFixer: the animation {0} is missing; the radio plays no intro or finish",
                           file);
        return nullptr;
    }
    auto loaded = engine::AnimatorController::LoadFile(*path);
    if (!loaded.Ok()) {
        failed = true;
        engine::Log::Error("SpectrumFixer: {0}", loaded.Error);
        return nullptr;
    }
    cached = loaded.Controller;
    return cached;
}

} // namespace heist::content::spectrumfixer
