#pragma once
// Getaway's look: flat colours on primitive meshes (cars of boxes on
// cylinder wheels, a road with lane dashes, kerbs, grass and blocks of
// houses), shared materials made once a process, and the animator
// controllers of the cars (JSON under anim/).
#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace heist::content::getaway {

struct Palette {
    static constexpr engine::Color Sky{0.55f, 0.78f, 0.95f};
    static constexpr engine::Color Asphalt{0.27f, 0.28f, 0.31f};
    static constexpr engine::Color Dash{0.95f, 0.95f, 0.92f};
    static constexpr engine::Color Kerb{0.78f, 0.76f, 0.72f};
    static constexpr engine::Color Grass{0.36f, 0.68f, 0.33f};
    static constexpr engine::Color Pavement{0.66f, 0.64f, 0.60f};
    static constexpr engine::Color Window{0.30f, 0.44f, 0.62f};
    static constexpr engine::Color Tyre{0.09f, 0.09f, 0.10f};
    static constexpr engine::Color Hub{0.70f, 0.72f, 0.76f};
    static constexpr engine::Color Glass{0.20f, 0.28f, 0.38f};
    static constexpr engine::Color Light{1.00f, 0.96f, 0.70f};
    static constexpr engine::Color Brake{0.85f, 0.10f, 0.10f};
    static constexpr engine::Color PoliceWhite{0.95f, 0.96f, 0.98f};
    static constexpr engine::Color PoliceBlue{0.12f, 0.22f, 0.62f};
    static constexpr engine::Color SirenRed{1.00f, 0.15f, 0.15f};
    static constexpr engine::Color SirenBlue{0.15f, 0.40f, 1.00f};
    static constexpr engine::Color Chequer{0.06f, 0.06f, 0.07f};
    static constexpr engine::Color Money{0.35f, 0.85f, 0.35f};
    static constexpr engine::Color Skid{0.08f, 0.08f, 0.09f, 0.85f};
    static constexpr engine::Color Thief{0.14f, 0.14f, 0.17f};
    static constexpr engine::Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr engine::Color LifeOn{0.95f, 0.20f, 0.25f};
    static constexpr engine::Color LifeOff{0.35f, 0.35f, 0.38f, 0.6f};
    static constexpr engine::Color LivesBand{0.05f, 0.06f, 0.1f, 0.55f};
};

using Shading = art::Shading;

// One shared material per colour and shading; blended when alpha < 1.
std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color, Shading shading = Shading::Lit);

engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
// A primitive in a flat colour; shadows only on the road.
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {},
                          Shading shading = Shading::Lit);

// Many primitives in their colours baked into one mesh with vertex colours:
// a car or a street is one renderer, not dozens, which is what the frame
// costs scale with.
class MeshBuilder {
public:
    void Add(engine::PrimitiveType type, const engine::Vector3& position, const engine::Vector3& scale,
             const engine::Color& color, const engine::Vector3& euler = {});
    bool Empty() const { return _vertices.empty(); }
    std::shared_ptr<engine::Mesh> Build(const std::string& name) const;

private:
    std::vector<engine::Vector3> _vertices;
    std::vector<engine::Vector3> _normals;
    std::vector<engine::Color> _colors;
    std::vector<int> _triangles;
};

// An object drawing a baked mesh in its vertex colours; shadows cast, received only when asked.
engine::GameObject* BakedObject(const std::string& name, engine::GameObject* parent,
                                std::shared_ptr<engine::Mesh> mesh, bool receiveShadows = false);

// What a car looks like, nose along +z, wheels on the ground at y 0.
enum class CarKind { Sport, Saloon, Van, Police };
struct CarLook {
    CarKind Kind = CarKind::Saloon;
    engine::Color Body{0.8f, 0.2f, 0.2f};
    engine::Color Trim{0.2f, 0.2f, 0.2f};
};
// The model under parent; returns its root.
engine::GameObject* BuildCarModel(engine::GameObject* parent, const CarLook& look);
// Length and width of a car's footprint, for its collider.
engine::Vector3 CarSize(CarKind kind);

// "PlayerCar", "TrafficCarRight" or "TrafficCarLeft"; null (logged once) when it cannot be loaded.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name);

} // namespace heist::content::getaway
