#pragma once
// TurnOffElectricity's look: flat colours on primitive meshes, a few sprites
// drawn here (a rounded tile, a tick, a lightning bolt) and the animator
// controllers of the room and the thief (JSON under anim/). Shared assets are
// made once a process and reused by every build.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace heist::content::turnoffelectricity {

struct Palette {
    static constexpr engine::Color Background{0.07f, 0.08f, 0.12f};
    static constexpr engine::Color Floor{0.33f, 0.30f, 0.34f};
    static constexpr engine::Color Wall{0.28f, 0.32f, 0.42f};
    static constexpr engine::Color WallSide{0.23f, 0.26f, 0.35f};
    static constexpr engine::Color Skirting{0.22f, 0.24f, 0.30f};
    static constexpr engine::Color Door{0.50f, 0.32f, 0.18f};
    static constexpr engine::Color DoorFrame{0.30f, 0.19f, 0.11f};
    static constexpr engine::Color Gold{1.00f, 0.78f, 0.12f};
    static constexpr engine::Color BoxGrey{0.62f, 0.65f, 0.68f};
    static constexpr engine::Color BoxDark{0.28f, 0.30f, 0.33f};
    static constexpr engine::Color Hazard{0.98f, 0.78f, 0.10f};
    static constexpr engine::Color CableRed{0.86f, 0.16f, 0.14f};
    static constexpr engine::Color CableBlue{0.16f, 0.42f, 0.92f};
    static constexpr engine::Color CableGreen{0.18f, 0.74f, 0.30f};
    static constexpr engine::Color LampOn{1.00f, 0.95f, 0.70f};
    static constexpr engine::Color LampOff{0.30f, 0.30f, 0.32f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color Eye{0.06f, 0.06f, 0.08f};
    static constexpr engine::Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr engine::Color Bag{0.36f, 0.22f, 0.12f};
    static constexpr engine::Color TabletBody{0.10f, 0.11f, 0.14f};
    static constexpr engine::Color TabletScreen{0.13f, 0.19f, 0.27f};
    static constexpr engine::Color TileFace{0.20f, 0.44f, 0.86f};
    static constexpr engine::Color TileText{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color TickIdle{1.0f, 1.0f, 1.0f, 0.25f};
    static constexpr engine::Color SignFirst{1.0f, 0.80f, 0.05f, 0.79f};
    static constexpr engine::Color Spark{1.0f, 0.62f, 0.05f};
};

// One shared material per colour: opaque unlit or lit, transparent when alpha < 1.
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color, bool lit = true);

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
// A primitive mesh object in a flat colour; no shadows (the room has none).
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {}, bool lit = true);

// White sprites to tint, one world unit across; the tick TickSpriteUnits
// across, so that its pop to a scale of 0.05 is a small one.
inline constexpr float TickSpriteUnits = 4.0f;
const std::shared_ptr<engine::Sprite>& RoundedSquareSprite();
const std::shared_ptr<engine::Sprite>& TickSprite();
const std::shared_ptr<engine::Sprite>& BoltSprite();
const std::shared_ptr<engine::Sprite>& SparkSprite();

// "Room" or "Thief"; null (logged once) when the file cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name);

} // namespace heist::content::turnoffelectricity
