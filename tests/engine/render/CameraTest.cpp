// Cameras on the null back end: conversions, frame order, culling and
// Camera::Render, as scene code sees them without any GL.
#include "engine/core/Layers.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace heist::testing {
namespace {

// Checks cameras without drawing: conversions between world, viewport, screen and rays, then which
// cameras render, in what order, and what they see. Conversion tests compare points through
// ExpectNear, which allows eps on each component. Frame tests set up a scene, call Frame or
// Camera::Render, and read the outcome from Renderer::Records. Several expected values rest on the
// fixture's 400 by 800 screen, an aspect of 0.5.
void ExpectNear(const Vector3& a, const Vector3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// One camera set-up for the round trips. Name becomes both the object's name and the trace text
// that tells which case failed.
struct CameraCase {
    const char* Name;
    bool Orthographic;
    Vector3 Position;
    Vector3 Euler;
    Rect Viewport;
};

// The partial viewports matter here: a conversion that ignored the rectangle's offset or size
// would still pass with the full one.
const CameraCase kCameras[] = {
    {"perspective at origin", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
    {"perspective turned and moved", false, {3, -2, 5}, {20, 135, 10}, {0, 0, 1, 1}},
    {"perspective in a half viewport", false, {1, 1, -4}, {0, 0, 0}, {0.5f, 0, 0.5f, 1}},
    {"orthographic at origin", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
    {"orthographic looking down", true, {2, 10, 1}, {90, 0, 0}, {0.25f, 0.25f, 0.5f, 0.5f}},
};

using CameraTest = NullRenderTest;

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
    const Vector3 points[] = {{0, 0, 10}, {1.5f, -2, 7}, {-3, 4, 20}, {0.1f, 0.2f, 0.5f}};
    for (const auto& c : kCameras) {
        SCOPED_TRACE(c.Name);
        Camera* cam = MakeCamera(c.Name, c.Position, c.Euler);
        cam->Orthographic = c.Orthographic;
        cam->Rect = c.Viewport;
        for (Vector3 local : points) {
            // Points given in the camera's own frame, so each lies in front of it.
            Vector3 world = cam->CameraToWorldMatrix().MultiplyPoint3x4(local);
            // z carries the depth, and ScreenToWorldPoint needs it to find the way back to a
            // single world point.
            Vector3 s = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(s.z, local.z, 1e-3f) << "the third value is the distance along forward";
            ExpectNear(cam->ScreenToWorldPoint(s), world, 2e-3f, "screen round trip");
            Vector3 v = cam->WorldToViewportPoint(world);
            ExpectNear(cam->ViewportToWorldPoint(v), world, 2e-3f, "viewport round trip");
            // The ray through the screen point passes the world point.
            Ray ray = cam->ScreenPointToRay(Vector2(s.x, s.y));
            Vector3 toPoint = world - ray.origin;
            // The direction has unit length, so the dot product is the distance along the ray to
            // the spot nearest the point. GetPoint there equals the point only if the ray really
            // passes through it.
            float along = Vector3::Dot(toPoint, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 3e-3f, "ray through the point");
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-4f);
        }
        // Removes this case's camera so that they do not pile up over the loop.
        GameObject* go = cam->GetGameObject();
        Object::Destroy(go);
        Frame();
    }
}

TEST_F(CameraTest, ViewportCornersAndOutsidePoints) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0});
    // Half of 90 degrees has a tangent of 1, so at depth d the view reaches d up and down and d /
    // 2 to each side.
    cam->FieldOfView = 90;
    // Aspect 400/800 = 0.5: at depth 1 the view is 1 wide and 2 tall.
    struct Case {
        // Worked case: viewport (1, 0) at depth 2 is the lower right corner, half width 1 and half
        // height 2, so (1, -2, 2). Values outside 0 to 1 carry on linearly: x = 2 at depth 1 is (2
        // - 0.5) * 1 = 1.5.
        Vector3 Viewport;
        Vector3 World;
    } cases[] = {
        {{0, 0, 1}, {-0.5f, -1, 1}}, {{1, 1, 1}, {0.5f, 1, 1}},    {{0.5f, 0.5f, 4}, {0, 0, 4}},
        {{1, 0, 2}, {1, -2, 2}},     {{2, 0.5f, 1}, {1.5f, 0, 1}}, {{-1, -0.5f, 1}, {-1.5f, -2, 1}},
    };
    for (auto& c : cases) {
        ExpectNear(cam->ViewportToWorldPoint(c.Viewport), c.World, 1e-4f, "viewport to world");
        ExpectNear(cam->WorldToViewportPoint(c.World), c.Viewport, 1e-4f, "world to viewport");
    }
    // Screen corners are the pixel rect's corners.
    ExpectNear(cam->ViewportToScreenPoint({1, 1, 3}), {400, 800, 3}, 1e-3f, "top right pixel corner");
    // 200 / 400 = 0.5 across and 200 / 800 = 0.25 up, with the depth passed through.
    ExpectNear(cam->ScreenToViewportPoint({200, 200, 1}), {0.5f, 0.25f, 1}, 1e-5f, "screen to viewport");
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera("Cam", {0, 0, -10});
    cam->Orthographic = true;
    // The view is 6 units tall and, at aspect 0.5, 3 wide, so its edges lie at y = 3 and x = 1.5.
    // Depth 10 from z = -10 lands on z = 0.
    cam->OrthographicSize = 3;
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 1, 10}), {0, 3, 0}, 1e-4f, "top edge");
    ExpectNear(cam->ViewportToWorldPoint({1, 0.5f, 10}), {1.5f, 0, 0}, 1e-4f, "right edge, aspect 0.5");
    // Depth does not change the size of an orthographic view.
    EXPECT_NEAR(cam->ViewportToWorldPoint({1, 1, 50}).y, 3.0f, 1e-4f);
    // x is (0.25 - 0.5) * 3 = -0.75 and y is (0.75 - 0.5) * 6 = 1.5.
    Ray r = cam->ViewportPointToRay({0.25f, 0.75f});
    ExpectNear(r.direction, {0, 0, 1}, 1e-5f, "orthographic rays run along forward");
    ExpectNear(r.origin, {-0.75f, 1.5f, -10 + cam->Near}, 1e-4f, "from the near plane");
}

TEST_F(CameraTest, ConversionsUseTheTargetTextureSize) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0});
    EXPECT_EQ(cam->PixelWidth(), 400);
    // From here the 64 by 32 target replaces the screen as the base for pixel sizes. Its left half
    // is 32 by 32, which gives aspect 1 and a centre at (16, 16).
    cam->TargetTexture = std::make_shared<RenderTexture>(64, 32, 16);
    cam->Rect = Rect(0, 0, 0.5f, 1);
    EXPECT_EQ(cam->PixelWidth(), 32);
    EXPECT_EQ(cam->PixelHeight(), 32);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {16, 16, 5}, 1e-3f, "centre of the target's left half");
}

TEST_F(CameraTest, ConversionsWorkBeforeTheRendererStarts) {
    Renderer::Shutdown();
    Camera* cam = MakeCamera("Cam", {0, 0, 0});
    // A point straight ahead lands in the centre whatever the aspect, so the check does not depend
    // on the screen size in use without a renderer.
    Vector3 s = cam->WorldToViewportPoint({0, 0, 3});
    ExpectNear(s, {0.5f, 0.5f, 3}, 1e-5f, "centre");
}

TEST_F(CameraTest, FrameRendersTargetCamerasFirstThenByDepthThenCreation) {
    // Creation order is unlike the expected order on purpose of the checks: High comes first, and
    // Textured comes last with the greatest depth, yet has to render first. The two cameras at -1
    // tie and fall back to creation order.
    Camera* high = MakeCamera("High", {0, 0, -5}, {}, 5);
    Camera* lowFirst = MakeCamera("LowFirst", {0, 0, -5}, {}, -1);
    Camera* lowSecond = MakeCamera("LowSecond", {0, 0, -5}, {}, -1);
    Camera* textured = MakeCamera("Textured", {0, 0, -5}, {}, 10);
    textured->TargetTexture = std::make_shared<RenderTexture>(16, 16);
    Camera* disabled = MakeCamera("Disabled", {0, 0, -5}, {}, 0);
    // Its depth of 0 would place it between LowSecond and High if it were rendered.
    disabled->SetEnabled(false);
    (void)high, (void)lowFirst, (void)lowSecond;

    Frame();
    const auto& records = Renderer::Records();
    std::vector<std::string> order;
    for (auto& r : records)
        order.push_back(r.CameraName);
    EXPECT_EQ(order, (std::vector<std::string>{"Textured", "LowFirst", "LowSecond", "High"}));
    EXPECT_EQ(records[0].TargetId, textured->TargetTexture->Id());
    // A target id of 0 stands for the screen.
    EXPECT_EQ(records[1].TargetId, 0u);
    EXPECT_TRUE(textured->TargetTexture->IsCreated()) << "a camera creates the texture it renders into";
}

TEST_F(CameraTest, CullingByEnabledActiveLayerAndFrustum) {
    Camera* cam = MakeCamera("Cam", {0, 0, -10});
    auto mat = MakeMaterial(MaterialKind::Lit, Color::White());
    auto* seen = MakeMesh("Seen", PrimitiveType::Cube, {0, 0, 0}, mat);
    auto* disabled = MakeMesh("Disabled", PrimitiveType::Cube, {0, 0, 0}, mat);
    disabled->SetEnabled(false);
    auto* inactive = MakeMesh("Inactive", PrimitiveType::Cube, {0, 0, 0}, mat);
    inactive->GetGameObject()->SetActive(false);
    auto* behind = MakeMesh("Behind", PrimitiveType::Cube, {0, 0, -20}, mat);
    auto* aside = MakeMesh("Aside", PrimitiveType::Cube, {50, 0, 0}, mat);
    // Its centre is outside the view, but its bounds reach in.
    auto* edge = MakeMesh("Edge", PrimitiveType::Cube, {0, 0, 0}, mat, {30, 1, 1});
    // Scaled to 30 wide and centred at x = 18, the cube spans x from 3 to 33.
    edge->GetGameObject()->GetTransform()->SetPosition({18, 0, 0});
    auto* uiLayer = MakeMesh("OnUI", PrimitiveType::Cube, {0, 0, 0}, mat);
    uiLayer->GetGameObject()->SetLayer(LayerMask::NameToLayer("UI"));
    auto* dying = MakeMesh("Dying", PrimitiveType::Cube, {0, 0, 0}, mat);

    // Clears the UI bit and leaves the other layers visible.
    cam->CullingMask = ~LayerMask::GetMask({"UI"});
    // The id is copied first, because the pointer must not be followed once the object is
    // destroyed.
    uint64_t dyingId = dying->InstanceId();
    Object::Destroy(dying->GetGameObject());
    Frame();
    // Stops the test here if the record is missing, since the next line indexes it.
    ASSERT_EQ(Renderer::Records().size(), 1u);
    const RenderRecord& r = Renderer::Records()[0];
    EXPECT_TRUE(r.Sees(seen->InstanceId()));
    EXPECT_TRUE(r.Sees(edge->InstanceId()));
    for (Renderer* hidden : std::initializer_list<Renderer*>{disabled, inactive, behind, aside, uiLayer}) {
        EXPECT_FALSE(r.Sees(hidden->InstanceId())) << hidden->GetGameObject()->Name;
        EXPECT_FALSE(hidden->IsVisible()) << hidden->GetGameObject()->Name;
    }
    EXPECT_FALSE(r.Sees(dyingId)) << "nothing reaches an object once Destroy is called";
    EXPECT_TRUE(seen->IsVisible());

    // -1 has every layer bit set, so the UI cube must appear. The record is fetched again because
    // r belongs to the earlier frame.
    cam->CullingMask = -1;
    Frame();
    EXPECT_TRUE(Renderer::Records()[0].Sees(uiLayer->InstanceId()));
}

TEST_F(CameraTest, RenderRendersOnceEvenWhenDisabled) {
    Camera* cam = MakeCamera("Snapshot", {0, 0, -10});
    cam->TargetTexture = std::make_shared<RenderTexture>(32, 32);
    cam->SetEnabled(false);
    auto* cube =
        MakeMesh("Cube", PrimitiveType::Cube, {0, 0, 0}, MakeMaterial(MaterialKind::Lit, Color::White()));

    Frame();
    EXPECT_TRUE(Renderer::Records().empty()) << "a disabled camera takes no part in the frame";
    // Renders at once, outside the frame, and leaves a record marked Immediate.
    cam->Render();
    ASSERT_EQ(Renderer::Records().size(), 1u);
    EXPECT_TRUE(Renderer::Records()[0].Immediate);
    EXPECT_TRUE(Renderer::Records()[0].Sees(cube->InstanceId()));
    EXPECT_EQ(cam->TargetTexture->RenderCount(), 1u);

    cam->SetEnabled(true);
    Frames(3);
    // One render from the direct call plus three frames makes 4.
    EXPECT_EQ(cam->TargetTexture->RenderCount(), 4u) << "an enabled camera with a target renders every frame";
}

TEST_F(CameraTest, RecordKeepsTheCameraStateAtRenderTime) {
    Camera* cam = MakeCamera("Cam", {1, 2, 3}, {0, 90, 0});
    cam->Orthographic = true;
    cam->OrthographicSize = 7;
    cam->ClearFlags = CameraClearFlags::Depth;
    cam->BackgroundColor = Color::Red();
    cam->CullingMask = 0x0F;
    // Half of 400 by 800 in both directions, hence the 200 by 400 pixel rectangle below.
    cam->Rect = Rect(0, 0, 0.5f, 0.5f);
    Frame();
    const RenderRecord& r = Renderer::Records().at(0);
    EXPECT_EQ(r.CameraId, cam->InstanceId());
    EXPECT_EQ(r.Position, Vector3(1, 2, 3));
    EXPECT_EQ(r.Rotation, Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(r.Orthographic);
    EXPECT_EQ(r.OrthographicSize, 7);
    EXPECT_EQ(r.ClearFlags, CameraClearFlags::Depth);
    EXPECT_EQ(r.BackgroundColor, Color::Red());
    EXPECT_EQ(r.CullingMask, 0x0F);
    EXPECT_EQ(r.PixelRect, Rect(0, 0, 200, 400));
    EXPECT_EQ(r.Frame, 1);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* other = MakeCamera("Other", {});
    Camera* off = MakeCamera("Off", {});
    // Off is created before Main and carries the same tag, so a search that ignored the enabled
    // flag would return it.
    off->GetGameObject()->Tag = "MainCamera";
    off->SetEnabled(false);
    Camera* main = MakeCamera("Main", {});
    main->GetGameObject()->Tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{other, main}));
    // An inactive object counts like a disabled camera. Other is still enabled but has no tag, and
    // Main() does not fall back to it.
    main->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
} // namespace heist::testing
