#pragma once
// SpectrumFixer's look: flat colours on primitive meshes, white sprites for
// the bars and lights, world text, and the minigame's animator controller
// (JSON under anim/). Shared assets are made once a process.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace heist::content::spectrumfixer {

struct Palette {
    static constexpr engine::Color Background{0.16f, 0.12f, 0.22f};
    static constexpr engine::Color Body{0.80f, 0.36f, 0.22f};
    static constexpr engine::Color BodyDark{0.55f, 0.22f, 0.14f};
    static constexpr engine::Color Trim{0.95f, 0.82f, 0.55f};
    static constexpr engine::Color Panel{0.10f, 0.10f, 0.13f};
    static constexpr engine::Color Screen{0.04f, 0.12f, 0.10f};
    static constexpr engine::Color ScreenRim{0.30f, 0.30f, 0.34f};
    static constexpr engine::Color Grid{0.10f, 0.26f, 0.20f};
    static constexpr engine::Color PlayerWave{0.45f, 1.00f, 0.45f};
    static constexpr engine::Color TargetWave{0.40f, 0.80f, 1.00f};
    static constexpr engine::Color Knob{0.20f, 0.20f, 0.24f};
    static constexpr engine::Color KnobRing{0.62f, 0.62f, 0.68f};
    static constexpr engine::Color Notch{0.98f, 0.90f, 0.40f};
    static constexpr engine::Color Glove{0.98f, 0.98f, 0.96f};
    static constexpr engine::Color Cuff{0.14f, 0.14f, 0.17f};
    static constexpr engine::Color BarFrame{0.07f, 0.07f, 0.09f};
    static constexpr engine::Color LightOff{0.85f, 0.18f, 0.15f};
    static constexpr engine::Color Label{0.98f, 0.94f, 0.86f};
    static constexpr engine::Color Note{1.00f, 0.85f, 0.25f};
    static constexpr engine::Color Banner{0.06f, 0.06f, 0.10f};
};

std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color);
engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {});
// 16 x 2 units, pivot at its left middle: at an x scale of 0.125 a bar is 2 units long.
const std::shared_ptr<engine::Sprite>& BarSprite();
// A disc one unit across.
const std::shared_ptr<engine::Sprite>& DiscSprite();
// Puts the object and everything under it on a layer.
void SetLayerRecursively(engine::GameObject* go, int layer);
// "RadioFixer"; null (logged once) when the file cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller();

} // namespace heist::content::spectrumfixer
