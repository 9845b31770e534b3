/*
 * Supplies the colours, materials, scene nodes and animator controllers that the game's objects
 * are built from. Shape is the usual way in: it makes a Node, gives it a shared primitive mesh and
 * dresses it in the material FlatMaterial keeps for that colour. Materials and controllers sit in
 * function-local maps that live as long as the process and have no lock, so calls must not overlap
 * on different threads.
 */
#include "content/minigames/DogEscape/DogEscapeArt.h"

#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "services/boot/ContentPath.h"

#include <map>
#include <set>

namespace heist::content::dogescape {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

const Theme& ThemeOf(int index) {
    static const Theme themes[] = {
        // The back alley at dusk.
        {Color(0.36f, 0.36f, 0.40f), Color(0.95f, 0.85f, 0.30f), Color(0.26f, 0.26f, 0.30f),
         Color(0.55f, 0.40f, 0.50f), Color(0.40f, 0.45f, 0.62f), Color(1.0f, 0.88f, 0.45f),
         Color(0.98f, 0.66f, 0.50f)},
        // The park path by day.
        {Color(0.80f, 0.68f, 0.48f), Color(0.95f, 0.92f, 0.85f), Color(0.36f, 0.66f, 0.30f),
         Color(0.25f, 0.55f, 0.25f), Color(0.30f, 0.62f, 0.32f), Color(0.85f, 0.95f, 0.70f),
         Color(0.55f, 0.78f, 0.95f)},
    };
    // Any index but 1 gets the first theme, so -1 or 5 cannot read past the table. A third theme
    // needs this line changed as well as a new row.
    return themes[index == 1 ? 1 : 0];
}

const Outfit& OutfitOf(int item) {
    static const Outfit outfits[] = {
        {Color(0.16f, 0.16f, 0.20f), Color(0.85f, 0.15f, 0.15f), Color(0.10f, 0.10f, 0.12f)},
        {Color(0.98f, 0.50f, 0.10f), Color(0.15f, 0.15f, 0.18f), Color(0.20f, 0.20f, 0.24f)},
    };
    return outfits[item == 1 ? 1 : 0];
}

std::shared_ptr<engine::Material> FlatMaterial(const Color& color, bool lit) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    // The suffix keeps the lit and unlit materials of one colour apart in the cache.
    std::string key = color.ToHex(true) + (lit ? "" : " unlit");
    // operator[] inserts a null pointer for a new key, and since slot is a reference, filling it
    // below fills the cache.
    auto& slot = cache[key];
    if (!slot) {
        // Alpha is tested first, so it outranks lit: Palette::Hint, with alpha 0.35, becomes
        // Transparent whichever way lit is set.
        engine::MaterialKind kind = color.a < 1.0f ? engine::MaterialKind::Transparent
                                    : lit          ? engine::MaterialKind::Lit
                                                   : engine::MaterialKind::Unlit;
        slot = std::make_shared<engine::Material>(kind, "DogEscape " + key);
        slot->SetColor(color);
    }
    // Every caller with the same key holds this same object, so recolouring it would recolour all
    // the shapes that use it.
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

std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::AnimatorController>> cache;
    static std::set<std::string> failed;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // A name that failed once returns null from here on without another search or log line, so a
    // file put in place later is not picked up until the process restarts.
    if (failed.count(name)) return nullptr;
    std::string file = "minigames/DogEscape/anim/" + name + ".controller.json";
    auto path = heist::services::FindContentFile(file);
    if (!path) {
        failed.insert(name);
        engine::Log::Error("DogEscape: the animation {0} is missing; it plays nothing", file);
        return nullptr;
    }
    auto loaded = engine::AnimatorController::LoadFile(*path);
    if (!loaded.Ok()) {
        failed.insert(name);
        engine::Log::Error("DogEscape: {0}", loaded.Error);
        return nullptr;
    }
    // Only a controller that loaded gets here, so the cache never holds a failed one.
    cache[name] = loaded.Controller;
    return loaded.Controller;
}

} // namespace heist::content::dogescape
