#pragma once
// KeyDots' look: flat colours on primitive meshes, one shared material per
// colour (transparent when its alpha is below 1), and a camera fit that
// keeps the key whole between the HUD band and the banner band at every
// phone shape. WaterPipe frames its grid with the same fit.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace heist::content::keydots {

std::shared_ptr<engine::Material> FlatMaterial(const engine::Color& color, bool lit = false);
engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                         const engine::Vector3& position = {}, const engine::Vector3& euler = {},
                         const engine::Vector3& scale = engine::Vector3::One());
engine::GameObject* Shape(engine::PrimitiveType type, const std::string& name, engine::GameObject* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Color& color, const engine::Vector3& euler = {}, bool lit = false);

// An orthographic camera's size so that HalfWidth x HalfHeight around its
// view centre fits between the top and bottom bands.
class OrthoStageFit : public engine::Component {
public:
    float HalfWidth = 3.0f;
    float HalfHeight = 4.0f;
    static constexpr float TopBand = 0.12f;
    static constexpr float BottomBand = 0.1f;

    static float SizeFor(float aspect, float halfWidth, float halfHeight);
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
    engine::Vector3 _base;
    bool _hasBase = false;
};

} // namespace heist::content::keydots
