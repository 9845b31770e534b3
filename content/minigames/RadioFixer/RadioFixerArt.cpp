/*
 * Supplies the building blocks of the radio's template: nodes, coloured primitives, two white
 * sprites and the animator controller. Meshes, materials and the controller come through the
 * shared art helpers, called with this minigame's settings. The bar and disc sprites are made here
 * in code, each on its first request, and then kept for the life of the process, so the renderers
 * that use one share it and set their own colour.
 */
#include "content/minigames/RadioFixer/RadioFixerArt.h"

#include "content/minigames/shared/PrimitiveArt.h"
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
    return art::FlatMaterial("RadioFixer", color, {art::Shading::Lit, false});
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    return art::Node(name, parent, position, euler, scale);
}

GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent,
                  const Vector3& position, const Vector3& scale, const Color& color, const Vector3& euler) {
    // A radio seen from the front: nothing falls on anything worth the cost.
    return art::Shape("RadioFixer", engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color,
                      euler, {{art::Shading::Lit, false}});
}

const std::shared_ptr<engine::Sprite>& BarSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        auto tex = std::make_shared<engine::Texture2D>(32, 4);
        tex->Name = "SpectrumFixerBar";
        tex->Apply();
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
                // How far the pixel's centre lies inside the rim, in pixels; held to 0..1 it
                // becomes the alpha, which softens the edge over one pixel. At x 63, y 32 the
                // distance is about 31.5, the edge 0.496 and the alpha 126; a corner gives about
                // -12.5, so it stays clear.
                float edge = size * 0.5f - std::sqrt(dx * dx + dy * dy);
                float a = edge <= 0 ? 0.0f : (edge >= 1 ? 1.0f : edge);
                pixels[size_t(y) * size_t(size) + size_t(x)] =
                    engine::Color32(255, 255, 255, uint8_t(a * 255));
            }
        tex->SetPixels(pixels);
        tex->Apply();
        return engine::Sprite::Create(tex, engine::Rect(0, 0, float(size), float(size)), {0.5f, 0.5f},
                                      float(size), "SpectrumFixerDisc");
    }();
    return sprite;
}

// Goes depth first and reaches only the children present now, so call it once the tree is
// complete; a child added later is not touched. The object must not be null.
void SetLayerRecursively(GameObject* go, int layer) {
    go->SetLayer(layer);
    auto* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        SetLayerRecursively(t->GetChild(i)->GetGameObject(), layer);
}

std::shared_ptr<engine::AnimatorController> Controller() {
    return art::Controller("RadioFixer", "RadioFixer");
}

} // namespace heist::content::spectrumfixer
