/*
 * Declares the colours and builders from which the office scenes are put together. A caller picks
 * a Palette colour, passes it to Shape with a primitive type and a local transform, and gets back
 * an object that is already parented. Node gives the same without a mesh, for grouping and pivots.
 */
#pragma once
// The office's look: flat colours on primitive meshes and the owner's clips.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace heist::content::stealdata {

// Colours are compile-time constants without an explicit alpha. Changing one leads FlatMaterial to
// a different cache entry, so shapes in other colours are not affected.
struct Palette {
    static constexpr engine::Color Wall{0.80f, 0.84f, 0.88f};
    static constexpr engine::Color Floor{0.45f, 0.36f, 0.30f};
    static constexpr engine::Color Ceiling{0.62f, 0.65f, 0.70f};
    static constexpr engine::Color Vent{0.15f, 0.16f, 0.19f};
    static constexpr engine::Color Desk{0.58f, 0.40f, 0.24f};
    static constexpr engine::Color Laptop{0.30f, 0.32f, 0.36f};
    static constexpr engine::Color Screen{0.35f, 0.70f, 0.95f};
    static constexpr engine::Color Shirt{0.20f, 0.45f, 0.75f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color Hair{0.30f, 0.20f, 0.12f};
    static constexpr engine::Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr engine::Color ThiefPurple{0.42f, 0.20f, 0.55f};
    static constexpr engine::Color Eye{0.06f, 0.06f, 0.08f};
    static constexpr engine::Color Rope{0.55f, 0.45f, 0.30f};
    static constexpr engine::Color BarFrame{0.12f, 0.13f, 0.16f};
    static constexpr engine::Color BarUnit{0.25f, 0.85f, 0.35f};
    static constexpr engine::Color BarEmpty{0.28f, 0.30f, 0.34f};
    static constexpr engine::Color Sign{0.99f, 0.82f, 0.15f};
    static constexpr engine::Color SignMark{0.85f, 0.10f, 0.10f};
    static constexpr engine::Color Diamond{0.55f, 0.90f, 1.00f};
    static constexpr engine::Color Cushion{0.70f, 0.15f, 0.20f};
    static constexpr engine::Color BarShine{0.75f, 1.00f, 0.80f};
    static constexpr engine::Color BarFlash{1.00f, 1.00f, 0.95f};
    static constexpr engine::Color Tick{1.00f, 1.00f, 1.00f};
};

// The material is shared by every shape of that colour. Recolouring it through the pointer would
// recolour them all; to change one shape, give its renderer another material.
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color);
// The defaults give an object at the parent's origin, unturned and at full size.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
// Adds no collider and switches shadows off in both directions. Position and scale have no
// defaults here, unlike in Node.
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {});
// anim/<name>.controller.json; null (logged once) when it cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name);

} // namespace heist::content::stealdata
