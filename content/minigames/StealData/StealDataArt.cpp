/*
 * Makes the coloured primitives and loads the animation controllers for the office scene. Shape
 * builds on Node for the transform and on FlatMaterial for the colour. Materials and controllers
 * are kept in static caches for the life of the program, so callers share them.
 */
#include "content/minigames/StealData/StealDataArt.h"

#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "services/boot/ContentPath.h"

#include <map>
#include <set>

namespace heist::content::stealdata {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The key is the hex text with alpha, so colours that print alike get the same material, set to
// whichever came first.
std::shared_ptr<engine::Material> FlatMaterial(const Color& color) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    auto& slot = cache[color.ToHex(true)];
    if (!slot) {
        slot =
            std::make_shared<engine::Material>(engine::MaterialKind::Unlit, "StealData " + color.ToHex(true));
        slot->SetColor(color);
    }
    return slot;
}

// All three values are local to the parent.
GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    GameObject* go = GameObject::Create(name, parent);
    auto* t = go->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
    return go;
}

// Takes scale before euler, the reverse of Node, and swaps them in the call; both are Vector3, so
// a mix-up would still compile.
GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent,
                  const Vector3& position, const Vector3& scale, const Color& color, const Vector3& euler) {
    GameObject* go = Node(name, parent, position, euler, scale);
    go->AddComponent<engine::MeshFilter>()->SharedMesh = engine::Mesh::SharedPrimitive(type);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(FlatMaterial(color));
    renderer->CastShadows = false;
    renderer->ReceiveShadows = false;
    return go;
}

// A name ends up in one of two static sets. Loaded controllers are handed out again, and failed
// names return null at once without touching the disk or logging again, so a file repaired while
// the program runs is not picked up.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::AnimatorController>> cache;
    static std::set<std::string> failed;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (failed.count(name)) return nullptr;
    std::string file = "minigames/StealData/anim/" + name + ".controller.json";
    auto path = heist::services::FindContentFile(file);
    if (!path) {
        failed.insert(name);
        engine::Log::Error("StealData: the animation {0} is missing; it plays nothing", file);
        return nullptr;
    }
    auto loaded = engine::AnimatorController::LoadFile(*path);
    if (!loaded.Ok()) {
        failed.insert(name);
        engine::Log::Error("StealData: {0}", loaded.Error);
        return nullptr;
    }
    cache[name] = loaded.Controller;
    return loaded.Controller;
}

} // namespace heist::content::stealdata
