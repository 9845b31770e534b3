/*
 * Makes flat-coloured nodes and shapes for the scene and keeps an orthographic camera framed on
 * the play area. Shape builds on Node and takes its material from FlatMaterial's cache, so parts
 * of one colour share a material. OrthoStageFit recomputes size and position on Awake and again
 * every LateUpdate, which follows a change of aspect.
 */
#include "content/minigames/KeyDots/KeyDotsArt.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <map>

namespace heist::content::keydots {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The cache lives as long as the program, and its materials are shared: recolouring one recolours
// every part that uses it. Alpha below 1 wins over lit, so a see-through colour is Transparent
// either way.
std::shared_ptr<engine::Material> FlatMaterial(const Color& color, bool lit) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    std::string key = color.ToHex(true) + (lit ? "" : " unlit");
    auto& slot = cache[key];
    if (!slot) {
        engine::MaterialKind kind = color.a < 1.0f ? engine::MaterialKind::Transparent
                                    : lit          ? engine::MaterialKind::Lit
                                                   : engine::MaterialKind::Unlit;
        slot = std::make_shared<engine::Material>(kind, "KeyDots " + key);
        slot->SetColor(color);
    }
    return slot;
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& euler,
                 const Vector3& scale) {
    GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::CreateDetached(name);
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

// The larger need wins. With half sizes 3 x 4 and aspect 0.5, height needs 4 / 0.78 = 5.13 and
// width 3 / 0.5 = 6, so the size is 6. A zero aspect leaves height to decide.
float OrthoStageFit::SizeFor(float aspect, float halfWidth, float halfHeight) {
    float free = 1.0f - TopBand - BottomBand;
    return std::max(halfHeight / free, aspect > 0.0f ? halfWidth / aspect : halfHeight);
}

void OrthoStageFit::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    float size = SizeFor(camera->Aspect(), HalfWidth, HalfHeight);
    camera->OrthographicSize = size;
    auto* t = GetTransform();
    // The base is read once; reading it every time would add the shift again each frame and the
    // camera would drift. At size 6 the shift is 0.02 * 6 = 0.12 upwards.
    if (!_hasBase) {
        _base = t->LocalPosition();
        _hasBase = true;
    }
    // The play area sits between the bands: shift the view so its centre is theirs.
    t->SetLocalPosition(_base + Vector3(0, (TopBand - BottomBand) * size, 0));
}

} // namespace heist::content::keydots
