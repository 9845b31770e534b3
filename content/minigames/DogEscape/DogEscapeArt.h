#pragma once
// DogEscape's look: flat colours on primitive meshes and the animator
// controllers of anim/. Shared assets are made once a process.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace heist::content::dogescape {

struct Palette {
    static constexpr engine::Color Sky{0.55f, 0.78f, 0.95f};
    static constexpr engine::Color DogBrown{0.62f, 0.38f, 0.18f};
    static constexpr engine::Color DogDark{0.36f, 0.20f, 0.10f};
    static constexpr engine::Color DogMuzzle{0.90f, 0.78f, 0.60f};
    static constexpr engine::Color Collar{0.85f, 0.12f, 0.12f};
    static constexpr engine::Color Eye{0.05f, 0.05f, 0.06f};
    static constexpr engine::Color White{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color Bag{0.40f, 0.26f, 0.14f};
    static constexpr engine::Color Gold{1.00f, 0.80f, 0.10f};
    static constexpr engine::Color Gem{0.20f, 0.90f, 0.85f};
    static constexpr engine::Color Crate{0.78f, 0.55f, 0.30f};
    static constexpr engine::Color CrateDark{0.55f, 0.36f, 0.18f};
    static constexpr engine::Color Barrel{0.20f, 0.45f, 0.75f};
    static constexpr engine::Color Hurdle{0.95f, 0.95f, 0.95f};
    static constexpr engine::Color HurdleRed{0.90f, 0.20f, 0.15f};
    static constexpr engine::Color Wall{0.70f, 0.35f, 0.28f};
    static constexpr engine::Color WallTop{0.52f, 0.25f, 0.20f};
    static constexpr engine::Color Van{0.95f, 0.95f, 0.92f};
    static constexpr engine::Color VanDark{0.18f, 0.18f, 0.22f};
    static constexpr engine::Color Hint{1.0f, 1.0f, 1.0f, 0.35f};
};

// A track's scenery colours.
struct Theme {
    engine::Color Ground;
    engine::Color Stripe;
    engine::Color Side;
    engine::Color BuildingA;
    engine::Color BuildingB;
    engine::Color Window;
    engine::Color Sky;
};
const Theme& ThemeOf(int index);

// A thief skin set's colours.
struct Outfit {
    engine::Color Suit;
    engine::Color Trim;
    engine::Color Mask;
};
const Outfit& OutfitOf(int item);

// One shared material per colour: opaque unlit or lit, transparent when alpha < 1.
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color, bool lit = true);

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
// A primitive mesh object in a flat colour, without shadows.
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {}, bool lit = true);

// "Thief", "ThiefParent", "Dog", "Obstacle", "Collectible" or "Finish"; null
// (logged once) when the file cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name);

} // namespace heist::content::dogescape
