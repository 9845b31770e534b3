#pragma once
// DotSync's look: flat unlit colours, the slot meshes (a disc, the ring of
// a waiting target, a five-pointed star) lying in the board's x-y plane
// and facing the camera, and the animator controllers of the camera rig
// and the bag (JSON under anim/). Made once a process and shared.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace heist::content::dotsync {

struct Palette {
    static constexpr engine::Color Background{0.10f, 0.09f, 0.18f};
    static constexpr engine::Color Board{0.20f, 0.19f, 0.33f};
    static constexpr engine::Color BoardRim{0.30f, 0.28f, 0.46f};
    static constexpr engine::Color Slot{0.86f, 0.86f, 0.92f};
    static constexpr engine::Color Red{0.95f, 0.25f, 0.27f};
    static constexpr engine::Color Green{0.22f, 0.84f, 0.42f};
    static constexpr engine::Color Star{1.00f, 0.80f, 0.15f};
    static constexpr engine::Color Shine{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Sack{0.62f, 0.44f, 0.24f};
    static constexpr engine::Color SackDark{0.40f, 0.27f, 0.13f};
    static constexpr engine::Color Cord{0.98f, 0.82f, 0.22f};
    static constexpr engine::Color Burst{1.0f, 0.92f, 0.55f};
};

std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color);

// Slot meshes as the slot scales them: the disc is 0.15 across at 0.5, the
// ring 0.2 at 0.25, the star 0.21 at 15. Each lies a little toward the
// camera, so the lines to the slot's centre pass under it.
const std::shared_ptr<engine::Mesh>& DiscMesh();
const std::shared_ptr<engine::Mesh>& RingMesh();
const std::shared_ptr<engine::Mesh>& StarMesh();
// A rounded plate of the given half sizes in the x-y plane, facing -z.
std::shared_ptr<engine::Mesh> PlateMesh(float halfWidth, float halfHeight, float radius);

// "Camera" or "Bag"; null (logged once) when the file cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name);

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
// A primitive (or given) mesh in a flat colour.
engine::GameObject* Shape(const std::shared_ptr<engine::Mesh>& mesh, const std::string& name,
                          engine::GameObject* parent, const engine::Vector3& position,
                          const engine::Vector3& scale, const engine::Color& color,
                          const engine::Vector3& euler = {});

} // namespace heist::content::dotsync
