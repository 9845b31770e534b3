/*
 * Makes the coloured mesh objects, text labels and animator controllers that minigames are
 * assembled from. Shape places an object through Node and gives it a material from FlatMaterial,
 * while Controller loads animation files. Materials and controllers live in static caches for the
 * whole process, keyed by owner, so callers with the same key receive the same instance.
 */
#include "content/minigames/shared/PrimitiveArt.h"

#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "services/boot/ContentPath.h"

#include <map>
#include <set>
#include <utility>

namespace heist::content::art {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The result is shared: altering it recolours the shapes that already use it and those made later
// with the same key.
std::shared_ptr<engine::Material> FlatMaterial(const std::string& owner, const Color& color,
                                               MaterialStyle style) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    std::string name = owner + " " + color.ToHex(true) + (style.shading == Shading::Unlit ? " unlit" : "");
    // The name leaves out the blending choice, so the key adds it; otherwise a translucent colour
    // asked for as solid could receive the blended material cached earlier.
    std::string key = name + (style.blendTranslucent ? "" : " solid");
    auto& slot = cache[key];
    if (!slot) {
        // Alpha below 1 with blending on wins over the shading choice: alpha 0.45 gives
        // Transparent for Lit and Unlit alike, and only with blending off does the shading decide.
        engine::MaterialKind kind = style.blendTranslucent && color.a < 1.0f
                                        ? engine::MaterialKind::Transparent
                                    : style.shading == Shading::Lit ? engine::MaterialKind::Lit
                                                                    : engine::MaterialKind::Unlit;
        slot = std::make_shared<engine::Material>(kind, name);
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

GameObject* Shape(const std::string& owner, const std::shared_ptr<engine::Mesh>& mesh,
                  const std::string& name, GameObject* parent, const Vector3& position, const Vector3& scale,
                  const Color& color, const Vector3& euler, ShapeStyle style) {
    // Node takes euler before scale, Shape takes scale before euler. Both are Vector3, so a
    // swapped pair compiles without complaint.
    GameObject* go = Node(name, parent, position, euler, scale);
    go->AddComponent<engine::MeshFilter>()->SharedMesh = mesh;
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(FlatMaterial(owner, color, style.material));
    renderer->CastShadows = style.castShadows;
    renderer->ReceiveShadows = style.receiveShadows;
    return go;
}

engine::GameObject* Shape(const std::string& owner, engine::PrimitiveType type, const std::string& name,
                          engine::GameObject* parent, const engine::Vector3& position,
                          const engine::Vector3& scale, const engine::Color& color,
                          const engine::Vector3& euler, Shading shading) {
    // The braces fill only the material's shading; blending stays on and both shadow flags stay
    // off.
    return Shape(owner, engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color, euler,
                 {{shading}});
}

engine::TextMesh* Label(const std::string& name, GameObject* parent, const Vector3& position,
                        const std::string& text, float height, const Color& color) {
    GameObject* go = Node(name, parent, position);
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->Text = text;
    mesh->FontSize = 64;
    // FontSize * CharacterSize / 10 comes back to `height`: for 0.5 it is 64 * 0.078 / 10. The 64
    // here must follow FontSize if that changes.
    mesh->CharacterSize = height * 10.0f / 64.0f;
    mesh->Anchor = engine::TextAnchor::MiddleCenter;
    mesh->Alignment = engine::TextAlignment::Center;
    mesh->Color = color;
    return mesh;
}

std::shared_ptr<engine::AnimatorController> Controller(const std::string& owner, const std::string& name) {
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<engine::AnimatorController>> cache;
    // Remembers failures too, so a missing or broken file is looked for and logged once, however
    // many objects ask for it. A file added later is not noticed until the process restarts.
    static std::set<std::pair<std::string, std::string>> failed;
    auto key = std::make_pair(owner, name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (failed.count(key)) return nullptr;
    std::string file = "minigames/" + owner + "/anim/" + name + ".controller.json";
    auto path = heist::services::FindContentFile(file);
    if (!path) {
        failed.insert(key);
        engine::Log::Error("{0}: the animation {1} is missing; it plays nothing", owner, file);
        return nullptr;
    }
    auto loaded = engine::AnimatorController::LoadFile(*path);
    if (!loaded.Ok()) {
        failed.insert(key);
        engine::Log::Error("{0}: {1}", owner, loaded.Error);
        return nullptr;
    }
    // Stored only after a good load, so a hit in the cache is a controller that loaded without
    // errors.
    cache[key] = loaded.Controller;
    return loaded.Controller;
}

} // namespace heist::content::art
