#include "content/minigames/DiamondDetector/DiamondDetectorArt.h"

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
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    std::string key = color.ToHex(true) + (lit ? "" : " unlit");
    auto& slot = cache[key];
    if (!slot) {
        engine::MaterialKind kind = color.a < 1.0f ? engine::MaterialKind::Transparent
                                    : lit          ? engine::MaterialKind::Lit
                                                   : engine::MaterialKind::Unlit;
        slot = std::make_shared<engine::Material>(kind, "DiamondDetector " + key);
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

GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent,
                  const Vector3& position, const Vector3& scale, const Color& color, const Vector3& euler,
                  bool lit) {
    GameObject* go = Node(name, parent, position, euler, scale);
    go->AddComponent<engine::MeshFilter>()->SharedMesh = engine::Mesh::SharedPrimitive(type);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(FlatMaterial(color, lit));
    renderer->CastShadows = false;
    renderer->ReceiveShadows = false;
    return go;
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

std::shared_ptr<engine::Sprite> DrawnSprite(const std::string& name, int size,
                                            const std::function<float(float, float)>& coverage) {
    auto tex = std::make_shared<engine::Texture2D>(size, size, engine::Color32(255, 255, 255, 0));
    tex->Name = name;
    std::vector<engine::Color32> pixels(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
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
            return (0.48f - d) * 64.0f;
        });
    return sprite;
}

const std::shared_ptr<engine::Sprite>& DiamondLampSprite() {
    static std::shared_ptr<engine::Sprite> sprite =
        DrawnSprite("DiamondDetectorDiamondLamp", 64, [](float x, float y) {
            // A cut gem: a wide crown over a pointed pavilion.
            float cx = std::abs(x - 0.5f);
            if (y > 0.62f) return (0.92f - y) > 0 && cx < 0.46f - (y - 0.62f) * 0.8f ? 1.0f : 0.0f;
            return cx < 0.46f * (y - 0.06f) / 0.56f ? 1.0f : 0.0f;
        });
    return sprite;
}

std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::AnimatorController>> cache;
    static std::set<std::string> failed;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (failed.count(name)) return nullptr;
    std::string file = "minigames/DiamondDetector/anim/" + name + ".controller.json";
    auto path = heist::services::FindContentFile(file);
    if (!path) {
        failed.insert(name);
        engine::Log::Error("DiamondDetector: the animation {0} is missing; it plays nothing", file);
        return nullptr;
    }
    auto loaded = engine::AnimatorController::LoadFile(*path);
    if (!loaded.Ok()) {
        failed.insert(name);
        engine::Log::Error("DiamondDetector: {0}", loaded.Error);
        return nullptr;
    }
    cache[name] = loaded.Controller;
    return loaded.Controller;
}

} // namespace heist::content::diamonddetector
