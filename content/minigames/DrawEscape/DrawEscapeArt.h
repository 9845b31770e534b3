#pragma once
// DrawEscape's look: flat colours on primitive meshes, a tiled floor the
// route is painted on, a radar wedge, and the animator controllers of the
// costumes, police, pickups and doors (JSON under anim/). Shared assets are
// made once a process and reused by every build.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/PhysicsMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace heist::content::drawescape {

struct Palette {
    static constexpr engine::Color Background{0.11f, 0.13f, 0.19f};
    static constexpr engine::Color Ground{0.20f, 0.23f, 0.29f};
    static constexpr engine::Color Corridor{0.50f, 0.52f, 0.58f};
    static constexpr engine::Color TileA{0.84f, 0.80f, 0.72f};
    static constexpr engine::Color TileB{0.76f, 0.72f, 0.64f};
    static constexpr engine::Color Grout{0.62f, 0.58f, 0.52f};
    static constexpr engine::Color Wall{0.30f, 0.35f, 0.48f};
    static constexpr engine::Color WallTop{0.52f, 0.60f, 0.78f};
    static constexpr engine::Color Wood{0.64f, 0.39f, 0.20f};
    static constexpr engine::Color DarkWood{0.36f, 0.22f, 0.12f};
    static constexpr engine::Color Steel{0.58f, 0.63f, 0.68f};
    static constexpr engine::Color Hazard{0.98f, 0.78f, 0.10f};
    static constexpr engine::Color Gold{1.00f, 0.78f, 0.12f};
    static constexpr engine::Color Path{0.16f, 0.55f, 1.00f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color Eye{0.06f, 0.06f, 0.08f};
    static constexpr engine::Color White{0.96f, 0.96f, 0.96f};
    static constexpr engine::Color PrisonerOrange{1.00f, 0.50f, 0.10f};
    static constexpr engine::Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr engine::Color PoliceBlue{0.16f, 0.27f, 0.62f};
    static constexpr engine::Color PoliceCap{0.09f, 0.13f, 0.32f};
    static constexpr engine::Color Radar{1.00f, 0.24f, 0.16f, 0.9f};
    static constexpr engine::Color Checkpoint{0.28f, 0.84f, 0.40f};
    static constexpr engine::Color Crate{0.66f, 0.46f, 0.24f};
    static constexpr engine::Color Puff{0.88f, 0.88f, 0.92f};
    static constexpr engine::Color DoorHint{0.35f, 1.00f, 0.50f, 0.45f};
    static constexpr engine::Color KeyGlow{1.00f, 0.90f, 0.30f, 0.45f};
    static constexpr engine::Color OutfitPad{0.35f, 0.70f, 1.00f, 0.40f};
};

// Lit, or flat without lighting: the big boxes (walls, crates) are unlit, with
// their tops a lighter colour, which reads the same from above and spares the
// software renderer the lighting of a fifth of the screen.
enum class Shading { Lit, Unlit };

// One shared material per colour and shading: opaque, or lit and blended when alpha < 1.
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color, Shading shading = Shading::Lit);

// An object under parent at a local pose.
engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
// A primitive mesh object in a flat colour (shared mesh and material, so they batch);
// it casts shadows but does not receive them (only floors do).
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {},
                          Shading shading = Shading::Lit);

// A 1 x 1 quad on xz facing up with UV (x + 0.5, z + 0.5): what the floor brush expects.
const std::shared_ptr<engine::Mesh>& FloorQuad();
// Tiles of one metre, texelsPerMetre across.
std::shared_ptr<engine::Texture2D> FloorTexture(float width, float depth, int texelsPerMetre);
// A radar cone of radius 1 and half-angle RadarHalfAngle, apex at the sprite's pivot, pointing up the sprite.
const std::shared_ptr<engine::Sprite>& RadarSprite();
inline constexpr float RadarHalfAngleDegrees = 30.0f;
// The cone's catch area for a radar of this length: apex at the police, pointing +z.
std::shared_ptr<const engine::PhysicsMesh> RadarWedge(float length);

// "Thief", "Police", "Pickup" or "Door"; null (logged once) when the file cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name);

} // namespace heist::content::drawescape
