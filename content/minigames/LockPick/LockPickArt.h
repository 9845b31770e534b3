#pragma once
// The locks' look: flat colours on primitive meshes, shared materials, and
// the animator controllers under anim/ (loaded once a process).
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace heist::content::lockpick {

struct Palette {
    static constexpr engine::Color Wall{0.20f, 0.24f, 0.33f};
    static constexpr engine::Color Door{0.55f, 0.33f, 0.18f};
    static constexpr engine::Color DoorDark{0.38f, 0.22f, 0.12f};
    static constexpr engine::Color Housing{0.72f, 0.75f, 0.80f};
    static constexpr engine::Color HousingEdge{0.45f, 0.48f, 0.55f};
    static constexpr engine::Color Chamber{0.16f, 0.17f, 0.21f};
    static constexpr engine::Color Plug{0.86f, 0.70f, 0.30f};
    static constexpr engine::Color InnerLock{0.58f, 0.62f, 0.70f, 0.92f};
    static constexpr engine::Color ShearLine{0.95f, 0.95f, 0.95f};
    static constexpr engine::Color Driver{0.93f, 0.76f, 0.28f};
    static constexpr engine::Color Spring{0.85f, 0.87f, 0.90f};
    static constexpr engine::Color KeyPin{0.25f, 0.10f, 0.30f};
    static constexpr engine::Color Pick{0.24f, 0.27f, 0.32f};
    static constexpr engine::Color PickHandle{0.85f, 0.20f, 0.20f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color Eye{0.06f, 0.06f, 0.08f};
    static constexpr engine::Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr engine::Color Bag{0.36f, 0.22f, 0.12f};
    static constexpr engine::Color White{0.96f, 0.96f, 0.96f};
    static constexpr engine::Color Glass{0.60f, 0.82f, 0.95f, 0.45f};
    static constexpr engine::Color Frame{0.92f, 0.92f, 0.88f};
    static constexpr engine::Color Brick{0.62f, 0.30f, 0.24f};
    static constexpr engine::Color Night{0.10f, 0.12f, 0.20f};
};

// One shared material per colour: unlit (flat reads best on a side view), blended when alpha < 1.
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color);

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {});

// The thief: body, head with a masked face looking along `facing` (a unit axis), beanie and bag.
engine::GameObject* BuildThief(engine::GameObject* parent, const engine::Vector3& at,
                               const engine::Vector3& facing);

// "LockPick", "WindowLockPick", "LockPickThief" or "WindowThief" (anim/<name>.controller.json);
// null (logged once) when it cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name);
// The controller files, relative to the content folder.
std::string ControllerFile(const std::string& name);

} // namespace heist::content::lockpick
