/*
 * Builds the objects of a test scene in one call each and gives tests a renderer that needs no
 * GPU. The camera, mesh and light builders create a game object, place it and return a raw pointer
 * to its component, which the tests use but do not delete; materials come back as shared pointers.
 * The settings behind all this are global, so NullRenderTest resets them both before and after a
 * test. MakeSun writes to them too, unless it is told not to.
 */
#pragma once
// Small scene builders shared by the render tests.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace heist::testing {

// A clean engine with the render hooks installed and the null back end at 400x800.
class NullRenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Render::ResetSettings();
        engine::Render::Install();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it.
        ASSERT_TRUE(engine::Renderer::Initialize(engine::RenderBackend::Null, 400, 800).Ok);
    }
    void TearDown() override {
        // The renderer goes down before the base class takes the engine apart, the reverse of the
        // order in SetUp.
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        EngineTest::TearDown();
    }
};

inline engine::Camera* MakeCamera(const std::string& name, const engine::Vector3& position,
                                  const engine::Vector3& euler = {}, float depth = 0) {
    auto* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<engine::Camera>();
    // Cameras with a lower depth draw first, so a higher one lands on top.
    cam->Depth = depth;
    return cam;
}

inline std::shared_ptr<engine::Material> MakeMaterial(engine::MaterialKind kind, const engine::Color& color) {
    auto m = std::make_shared<engine::Material>(kind);
    m->SetColor(color);
    return m;
}

inline engine::MeshRenderer* MakeMesh(const std::string& name, engine::PrimitiveType type,
                                      const engine::Vector3& position,
                                      std::shared_ptr<engine::Material> material,
                                      const engine::Vector3& scale = engine::Vector3::One(),
                                      const engine::Vector3& euler = {}) {
    auto* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetEulerAngles(euler);
    go->GetTransform()->SetLocalScale(scale);
    // The primitive mesh is shared between all objects that use it, so a test must not edit it
    // through one of them.
    go->AddComponent<engine::MeshFilter>()->SharedMesh = engine::Mesh::SharedPrimitive(type);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
}

// Only a rotation is set, as a directional light has no use for a position. With makeSun false the
// light is made the same way, but RenderSettings::Sun keeps its old value.
inline engine::Light* MakeSun(const std::string& name, const engine::Vector3& euler,
                              const engine::Color& color, float intensity = 1.0f, bool makeSun = true) {
    auto* go = engine::GameObject::Create(name);
    go->GetTransform()->SetEulerAngles(euler);
    auto* l = go->AddComponent<engine::Light>();
    l->Color = color;
    l->Intensity = intensity;
    if (makeSun) engine::RenderSettings::Sun = l;
    return l;
}

inline std::shared_ptr<engine::Material>
MakeGradientSky(const engine::Color& top, const engine::Color& horizon, const engine::Color& bottom) {
    // Only the three gradient colours are set. A test that wants a cubemap sky adds "_Tex" to the
    // material afterwards.
    auto sky = std::make_shared<engine::Material>(engine::MaterialKind::Skybox, "Sky");
    sky->SetColor("_TopColor", top);
    sky->SetColor("_HorizonColor", horizon);
    sky->SetColor("_BottomColor", bottom);
    return sky;
}

} // namespace heist::testing
