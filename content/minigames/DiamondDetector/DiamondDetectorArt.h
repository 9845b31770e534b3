#pragma once
// The detector minigames' look: flat colours on primitive meshes, a few
// sprites drawn here (a rounded bar, a round lamp, a diamond lamp) and the
// animator controllers (JSON under anim/). Shared assets are made once a
// process and reused by every build.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

#include <memory>
#include <string>

namespace heist::content::diamonddetector {

struct Palette {
    static constexpr engine::Color Background{0.09f, 0.10f, 0.15f};
    static constexpr engine::Color Table{0.36f, 0.24f, 0.16f};
    static constexpr engine::Color TableEdge{0.26f, 0.17f, 0.11f};
    static constexpr engine::Color Wall{0.22f, 0.25f, 0.34f};
    static constexpr engine::Color Velvet{0.45f, 0.10f, 0.18f};
    static constexpr engine::Color Steel{0.62f, 0.65f, 0.70f};
    static constexpr engine::Color SteelDark{0.30f, 0.32f, 0.36f};
    static constexpr engine::Color Hazard{0.98f, 0.78f, 0.10f};
    static constexpr engine::Color VaultBody{0.28f, 0.36f, 0.30f};
    static constexpr engine::Color Gold{1.00f, 0.80f, 0.20f};
    static constexpr engine::Color Board{0.07f, 0.08f, 0.10f};
    static constexpr engine::Color BarBlank{0.24f, 0.25f, 0.28f};
    static constexpr engine::Color LampSocket{0.17f, 0.18f, 0.21f};
    static constexpr engine::Color FakeLamp{1.0f, 0.22f, 0.18f};
    static constexpr engine::Color RealLamp{0.25f, 1.0f, 0.45f};
    static constexpr engine::Color Label{0.92f, 0.93f, 0.96f};
    static constexpr engine::Color CrushButton{0.90f, 0.28f, 0.16f};
    static constexpr engine::Color VaultButton{0.18f, 0.50f, 0.90f};
    static constexpr engine::Color ButtonBase{0.16f, 0.17f, 0.20f};
    static constexpr engine::Color Diamond{0.72f, 0.93f, 1.0f};
    static constexpr engine::Color Ruby{0.90f, 0.10f, 0.22f};
    static constexpr engine::Color Emerald{0.10f, 0.78f, 0.40f};
    static constexpr engine::Color DetectorBody{0.20f, 0.21f, 0.25f};
    static constexpr engine::Color DetectorDisc{0.95f, 0.75f, 0.15f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr engine::Color Spark{0.85f, 0.95f, 1.0f};
};

std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color, bool lit = true);
engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {}, bool lit = true);
engine::SpriteRenderer* SpriteOn(engine::GameObject* go, const std::shared_ptr<engine::Sprite>& sprite,
                                 const engine::Color& color, int order);
// Letters an em of `em` metres tall, centred at `at` on the parent's xy plane.
engine::TextMesh* Label(const std::string& name, engine::GameObject* parent, const engine::Vector3& at,
                        float em, const engine::Color& color, const std::string& text,
                        const engine::Vector3& euler = {});

// White sprites to tint, one world unit across.
const std::shared_ptr<engine::Sprite>& BarSprite();
const std::shared_ptr<engine::Sprite>& LampSprite();
const std::shared_ptr<engine::Sprite>& DiamondLampSprite();

// "Detector", "Vault", "KrovaxScene" or "KrovaxThief"; null (logged once) when it cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name);

} // namespace heist::content::diamonddetector
