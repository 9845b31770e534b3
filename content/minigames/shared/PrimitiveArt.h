#pragma once
// The building blocks of every minigame's look: flat colours on shared
// primitive meshes, placed nodes, and animator controllers loaded once a
// process. Each minigame names itself as the owner, so its materials and its
// controller cache stay its own.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextMesh.h"

#include <memory>
#include <string>

namespace heist::content::art {

enum class Shading { Lit, Unlit };

struct MaterialStyle {
    Shading shading = Shading::Lit;
    // Colours with alpha below 1 get a blended material; off for looks that draw
    // translucent colours as solid.
    bool blendTranslucent = true;
};

// One material per owner, colour and style, shared so the shapes batch.
std::shared_ptr<engine::Material> FlatMaterial(const std::string& owner, const engine::Color& color,
                                               MaterialStyle style = {});

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = engine::Vector3::Zero(),
                         const engine::Vector3& euler = engine::Vector3::Zero(),
                         const engine::Vector3& scale = engine::Vector3::One());

struct ShapeStyle {
    MaterialStyle material;
    bool castShadows = false;
    bool receiveShadows = false;
};

// A mesh object in one flat colour.
engine::GameObject* Shape(const std::string& owner, const std::shared_ptr<engine::Mesh>& mesh,
                          const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler, ShapeStyle style = {});

// A shared primitive mesh in one flat colour, lit or unlit.
engine::GameObject* Shape(const std::string& owner, engine::PrimitiveType type, const std::string& name,
                          engine::GameObject* parent, const engine::Vector3& position,
                          const engine::Vector3& scale, const engine::Color& color,
                          const engine::Vector3& euler = engine::Vector3::Zero(),
                          Shading shading = Shading::Lit);

// A centred line of world text whose capitals stand about `height` units tall.
engine::TextMesh* Label(const std::string& name, engine::GameObject* parent, const engine::Vector3& position,
                        const std::string& text, float height, const engine::Color& color);

// minigames/<owner>/anim/<name>.controller.json, cached; null (logged once) when it cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& owner, const std::string& name);

} // namespace heist::content::art
