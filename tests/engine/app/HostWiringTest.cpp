// What the host wires between modules that cannot link each other: the
// pointer's 3D and 2D collider queries and the particles' collision query.
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleCollisionQuery.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Points at the running fixture's Downs. It is null outside a test, and Pressable then drops the
// press.
std::vector<std::string>* g_downs = nullptr;

struct Pressable : Component, IPointerDown {
    void OnPointerDown(const PointerEventData&) override {
        if (g_downs) g_downs->push_back(GetGameObject()->Name);
    }
};

class HostWiring : public heist::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        EventSystem::Reset();
        // The 720x1280 size matters to the test below, which touches {360, 640} as the middle of
        // the screen.
        ASSERT_TRUE(Renderer::Initialize(RenderBackend::Null, 720, 1280).Ok);
        Host::InstallModules();
        Physics::ResetSettings();
        Physics2D::ResetSettings();
        g_downs = &Downs;
    }
    void TearDown() override {
        // Cleared before the rest of the teardown, so that a late handler cannot write into the
        // fixture's list.
        g_downs = nullptr;
        Renderer::Shutdown();
        Input::Reset();
        EventSystem::Reset();
        Physics::ResetSettings();
        Physics2D::ResetSettings();
        EngineTest::TearDown();
    }
    std::vector<std::string> Downs;
};

} // namespace

TEST_F(HostWiring, ThePointerReaches2DAnd3DCollidersAndParticlesCanCollide) {
    auto* camGo = GameObject::Create("Cam");
    // From z = -10 the tile at z = 0 is 10 units away and the cube at z = 5 is 15, so the 2D
    // collider is the nearer hit.
    camGo->GetTransform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>();
    camGo->AddComponent<PhysicsRaycaster>();
    camGo->AddComponent<Physics2DRaycaster>();
    auto* tile = GameObject::Create("Tile");
    tile->AddComponent<BoxCollider2D>();
    tile->AddComponent<Pressable>();
    auto* cube = GameObject::Create("Cube");
    cube->GetTransform()->SetPosition({0, 0, 5});
    cube->AddComponent<BoxCollider>();
    cube->AddComponent<Pressable>();
    // The middle of the screen lies on the camera's axis, which passes through both objects at x =
    // y = 0.
    Input::InjectTouch(0, TouchPhase::Began, {360, 640});
    Frame();
    // With the tile inactive the same point leads to the cube. The first touch is ended and given
    // its own frame, so that the next Began counts as a new press.
    tile->SetActive(false);
    Input::InjectTouch(0, TouchPhase::Ended, {360, 640});
    Frame();
    Input::InjectTouch(0, TouchPhase::Began, {360, 640});
    Frame();
    EXPECT_EQ(Downs, (std::vector<std::string>{"Tile", "Cube"}))
        << "the nearer 2D tile, then the cube behind it";
    // Checks that a query is installed, without running a particle collision.
    EXPECT_NE(ParticleCollisionQuery::Installed(), nullptr);
}
