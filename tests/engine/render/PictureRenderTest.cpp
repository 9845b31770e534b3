// Picture tests of the GL path, compared with the goldens in golden/.
// Each scene is small and coarse so a person can judge it at a glance.
#include "engine/core/Layers.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/PictureTest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace heist::testing {
namespace {

// ExpectPicture draws the scene as it stands and compares it with the golden of the given name.
// Objects and settings carry over from one call to the next inside a test, so two pictures of one
// test differ only by what was changed between the calls.
class RenderPictures : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to stop
        // by itself before it goes on to the engine.
        if (IsSkipped()) return;
        Render::Install();
        // Particle speeds and colours are drawn from ranges; a fixed seed keeps them the same on
        // each run, as a golden needs.
        ParticleSystem::ResetStreams(2024);
    }

    // A ground, a row of cubes going away from the camera, and a sun.
    Camera* SettingsScene() {
        Camera* cam = MakeCamera("Main", {0, 3, -6}, {14, 0, 0});
        // FogModes gives its fog this same colour, so the far cubes fade into the backdrop.
        cam->ClearFlags = CameraClearFlags::SolidColor;
        cam->BackgroundColor = Color(0.9f, 0.6f, 0.7f, 1);
        MakeMesh("Ground", PrimitiveType::Plane, {0, 0, 20},
                 MakeMaterial(MaterialKind::Lit, Color(0.45f, 0.6f, 0.4f)), {3, 1, 5});
        // Cube i stands at x = -2 + 1.1i and z = 2 + 9i, so the row runs from (-2, 2) to (2.4,
        // 38). The height of 0.75 is half the scale of 1.5, which puts the cubes on the ground at
        // y = 0.
        auto cubeMat = MakeMaterial(MaterialKind::Lit, Color(0.9f, 0.35f, 0.2f));
        // Stepping across as they recede, so none hides another.
        for (int i = 0; i < 5; ++i)
            MakeMesh("Cube" + std::to_string(i), PrimitiveType::Cube,
                     {-2.0f + 1.1f * i, 0.75f, 2.0f + 9.0f * i}, cubeMat, {1.5f, 1.5f, 1.5f}, {0, 30, 0});
        MakeSun("Sun", {45, -40, 0}, Color(1, 0.95f, 0.85f));
        RenderSettings::AmbientLight = Color(0.3f, 0.3f, 0.35f);
        return cam;
    }
};

TEST_F(RenderPictures, FogModes) {
    SettingsScene();
    RenderSettings::Fog = true;
    RenderSettings::FogColor = Color(0.9f, 0.6f, 0.7f);
    // Density matters to the two exponential modes only, hence the 0 for linear. Cubes stand about
    // 8 to 44 units from the camera along z: exponential at 0.06 leaves exp(-0.48) = 0.62 of the
    // nearest cube's colour and 0.07 of the farthest, squared at 0.04 leaves 0.90 and 0.05.
    struct Case {
        const char* Name;
        FogMode Mode;
        float Density;
    } cases[] = {{"fog_linear", FogMode::Linear, 0},
                 {"fog_exponential", FogMode::Exponential, 0.06f},
                 {"fog_exponential_squared", FogMode::ExponentialSquared, 0.04f}};
    // Read by the linear mode alone, so it is set once for all cases. The factor is (45 - d) / 41:
    // about 0.90 at a distance of 8 and 0.02 at 44, so the last cube is almost gone but the range
    // still covers it.
    RenderSettings::FogStartDistance = 4;
    RenderSettings::FogEndDistance = 45;
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RenderSettings::FogMode = c.Mode;
        RenderSettings::FogDensity = c.Density;
        ExpectPicture(c.Name);
    }
}

TEST_F(RenderPictures, FlatVersusSkyboxAmbient) {
    Camera* cam = MakeCamera("Main", {0, 0.5f, -5}, {5, 0, 0});
    // The sky stays the backdrop in both pictures; only the light on the two white shapes changes
    // between them.
    cam->ClearFlags = CameraClearFlags::Skybox;
    RenderSettings::Skybox =
        MakeGradientSky(Color(0.15f, 0.35f, 0.95f), Color(0.95f, 0.95f, 0.9f), Color(0.2f, 0.6f, 0.2f));
    // White reflects each channel alike, so the shapes show the ambient colour itself.
    auto white = MakeMaterial(MaterialKind::Lit, Color::White());
    MakeMesh("Left", PrimitiveType::Sphere, {-0.9f, 0.5f, 0}, white, {1.4f, 1.4f, 1.4f});
    MakeMesh("Right", PrimitiveType::Cube, {0.9f, -0.6f, 0.5f}, white, {1.2f, 1.2f, 1.2f}, {20, 35, 0});
    // No light at all: what is seen is the ambient term alone.
    RenderSettings::AmbientMode = AmbientMode::Flat;
    RenderSettings::AmbientLight = Color(0.55f, 0.3f, 0.1f);
    ExpectPicture("ambient_flat");
    RenderSettings::AmbientMode = AmbientMode::Skybox;
    // The sky ambient is worked out at a refresh and then held, so switching the mode alone would
    // not take in this sky.
    RenderSettings::RefreshEnvironmentLighting();
    ExpectPicture("ambient_skybox");
}

TEST_F(RenderPictures, SunSwapMovesLightAndShadow) {
    SettingsScene();
    // SettingsScene made this light through MakeSun, which also stored it in RenderSettings::Sun.
    Light* defaultSun = RenderSettings::Sun.Get();
    defaultSun->Shadows = LightShadows::Hard;
    // The last argument is false, so RenderSettings::Sun still points at the default light for the
    // first picture.
    Light* custom = MakeSun("CustomSun", {35, 60, 0}, Color(0.5f, 0.65f, 1.0f), 1.2f, false);
    custom->Shadows = LightShadows::Hard;
    // Other active directional lights are lit along with the sun. Left active, this one would tint
    // "sun_default" too.
    custom->GetGameObject()->SetActive(false);
    ExpectPicture("sun_default");
    // As a minigame's override does: the custom light becomes the sun, the default one goes dark.
    custom->GetGameObject()->SetActive(true);
    RenderSettings::Sun = custom;
    // Losing the sun's role does not switch a light off: it would go on as an extra directional
    // light, so its object is made inactive.
    defaultSun->GetGameObject()->SetActive(false);
    ExpectPicture("sun_custom");
}

// Three layers of drawing are stacked: the minigame camera at depth 0, the bubble camera at depth
// 1, then the overlay pass. The two culling masks are complements of each other, so each object is
// drawn by exactly one camera.
TEST_F(RenderPictures, CameraDepthCompositesOverlayCameraOverMinigameAndUiOnTop) {
    const int bubbleLayer = 8;
    Camera* minigame = MakeCamera("Minigame", {0, 1, -6}, {8, 0, 0}, 0);
    minigame->ClearFlags = CameraClearFlags::Skybox;
    minigame->CullingMask = ~(1 << bubbleLayer);
    RenderSettings::Skybox =
        MakeGradientSky(Color(0.3f, 0.5f, 0.9f), Color(0.9f, 0.9f, 0.8f), Color(0.4f, 0.3f, 0.2f));
    MakeSun("Sun", {40, -30, 0}, Color::White());
    MakeMesh("Cube", PrimitiveType::Cube, {0, 0.5f, 0},
             MakeMaterial(MaterialKind::Lit, Color(0.9f, 0.2f, 0.2f)), {1.5f, 1.5f, 1.5f}, {0, 40, 0});
    MakeMesh("Floor", PrimitiveType::Plane, {0, -0.5f, 0},
             MakeMaterial(MaterialKind::Lit, Color(0.6f, 0.6f, 0.6f)));

    Camera* overlay = MakeCamera("Bubbles", {0, 0, -10}, {}, 1);
    // Clearing depth but not colour keeps the minigame's image, while its depth values can no
    // longer hide the bubbles.
    overlay->ClearFlags = CameraClearFlags::Depth;
    overlay->Orthographic = true;
    overlay->OrthographicSize = 5;
    overlay->CullingMask = 1 << bubbleLayer;
    auto bubble = MakeMaterial(MaterialKind::Transparent, Color(0.3f, 0.8f, 1.0f, 0.6f));
    // The bubbles climb from (-1.6, -2.5) over (0, -1.9) to (1.6, -1.3). They are translucent, so
    // the minigame must show through them.
    for (int i = 0; i < 3; ++i) {
        auto* b = MakeMesh("Bubble", PrimitiveType::Sphere, {-1.6f + 1.6f * i, -2.5f + 0.6f * i, 0}, bubble,
                           {1.2f, 1.2f, 1.2f});
        // Without this the bubble would stay on the default layer, drawn by the minigame camera
        // and missed by the overlay one.
        b->GetGameObject()->SetLayer(bubbleLayer);
    }
    auto font = Font::Default(24, true);
    // The lambda holds its own copy of the font pointer, so the font lives as long as the pass
    // does. With no font the panel is still drawn, without its text.
    Renderer::AddOverlayPass("test.hud", [font](DrawList& list) {
        list.AddQuad(Rect(0, 280, 180, 40), Rect(0, 0, 1, 1), Color32(20, 20, 40, 200));
        if (!font) return;
        std::vector<GlyphQuad> quads;
        font->Layout("HEIST 42", {}, quads);
        for (auto& q : quads) {
            // Layout puts the block's top edge at y = 0 and goes down from there, so the text
            // hangs from y = 310, ten below the panel's upper edge at 320.
            Rect p(12 + q.Position.x, 310 + q.Position.y, q.Position.width, q.Position.height);
            list.AddQuad(p, q.UV, Color32(255, 230, 120, 255), font->Atlas());
        }
    });
    ExpectPicture("compositing");
    // Passes are kept by name from frame to frame, so the test takes out the one it added.
    Renderer::RemoveOverlayPass("test.hud");
}

TEST_F(RenderPictures, SnapshotFreezesTheFrameWithoutTheUiLayer) {
    const int ui = LayerMask::NameToLayer("UI");
    Camera* minigame = MakeCamera("Minigame", {0, 1, -6}, {8, 0, 0});
    minigame->ClearFlags = CameraClearFlags::SolidColor;
    minigame->BackgroundColor = Color(0.2f, 0.25f, 0.35f, 1);
    MakeSun("Sun", {40, -30, 0}, Color::White());
    auto* cube =
        MakeMesh("Cube", PrimitiveType::Cube, {-0.8f, 0.5f, 0},
                 MakeMaterial(MaterialKind::Lit, Color(0.2f, 0.8f, 0.3f)), {1.5f, 1.5f, 1.5f}, {0, 30, 0});
    // The panel is pure unlit yellow, which no light can alter, so the pixel count below can look
    // for it by colour.
    auto* label = MakeMesh("UiPanel", PrimitiveType::Quad, {0, 2.2f, -2},
                           MakeMaterial(MaterialKind::Unlit, Color(1, 1, 0)), {3, 0.6f, 1});
    label->GetGameObject()->SetLayer(ui);

    // The snapshot: copy the camera's state, drop "UI", render once into a screen-sized texture.
    auto rt = std::make_shared<RenderTexture>(Screen::Width(), Screen::Height(), 16,
                                              RenderTextureFormat::ARGB32, FilterMode::Point);
    // Without a created target there is nothing to render into, so the test ends here on failure.
    ASSERT_TRUE(rt->Create());
    Camera* snapshot = MakeCamera("Snapshot", {}, {});
    snapshot->GetTransform()->SetPosition(minigame->GetTransform()->Position());
    snapshot->GetTransform()->SetRotation(minigame->GetTransform()->Rotation());
    snapshot->ClearFlags = minigame->ClearFlags;
    snapshot->BackgroundColor = minigame->BackgroundColor;
    // Clearing only the UI bit keeps whatever else the minigame camera draws.
    snapshot->CullingMask = minigame->CullingMask & ~LayerMask::GetMask({"UI"});
    snapshot->Orthographic = minigame->Orthographic;
    snapshot->OrthographicSize = minigame->OrthographicSize;
    snapshot->FieldOfView = minigame->FieldOfView;
    snapshot->TargetTexture = rt;
    // A disabled camera takes no part in the normal frames, but the direct Render call still draws
    // it once. That call has to come before the cube moves, or the texture would hold the later
    // scene.
    snapshot->SetEnabled(false);
    snapshot->Render();

    Image frozen = Renderer::CaptureTexture(*rt);
    ASSERT_FALSE(frozen.Empty());
    // The panel's colour is (255, 255, 0) and meets all three limits. Cube and backdrop both have
    // a red of only 0.2, so neither is counted.
    int yellow = 0;
    for (auto& p : frozen.Pixels())
        yellow += p.r > 200 && p.g > 200 && p.b < 60;
    EXPECT_EQ(yellow, 0) << "the UI layer is not in the snapshot";

    // The minigame goes on (the cube moves away); the screen shows the frozen frame.
    cube->GetGameObject()->GetTransform()->SetPosition({3, 0.5f, 0});
    // Now both cameras are off, so the picture can only come from the overlay quad with the frozen
    // texture. A cube at x = 3 in it would mean a live frame was drawn.
    minigame->SetEnabled(false);
    // Capturing rt by value shares ownership of the texture with the pass.
    Renderer::AddOverlayPass("test.background", [rt](DrawList& list) {
        list.AddQuad(Rect(0, 0, float(Screen::Width()), float(Screen::Height())), Rect(0, 0, 1, 1),
                     Color32(255, 255, 255, 255), rt);
    });
    ExpectPicture("snapshot");
    Renderer::RemoveOverlayPass("test.background");
}

TEST_F(RenderPictures, ParticlesTrailAndLine) {
    Camera* cam = MakeCamera("Main", {0, 0, -10});
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->BackgroundColor = Color(0.08f, 0.08f, 0.12f, 1);

    auto* psObject = GameObject::Create("Sparks");
    // The object is inactive while it is set up, so the system first becomes active with all its
    // settings in place.
    psObject->SetActive(false);
    psObject->GetTransform()->SetPosition({0, 1.5f, 0});
    auto* ps = psObject->AddComponent<ParticleSystem>();
    ps->Main.StartLifetime = 3.0f;
    ps->Main.StartSpeed = ParticleMinMaxCurve(1.0f, 3.0f);
    ps->Main.StartSize = 0.5f;
    ps->Main.StartColor = ParticleMinMaxGradient(Color(1, 0.8f, 0.2f), Color(1, 0.4f, 0.1f));
    ps->Main.GravityModifier = 0.3f;
    ps->Shape.ShapeType = ParticleShapeType::Sphere;
    ps->Shape.Radius = 0.3f;
    // No steady emission: the 80 sparks come from the single burst at time 0.
    ps->Emission.RateOverTime = 0;
    ps->Emission.Bursts.push_back({0.0f, 80});
    ps->SizeOverLifetime = {true, 1.0f, 0.3f};
    ps->SetSharedMaterial(std::make_shared<Material>(MaterialKind::Additive));
    psObject->SetActive(true);

    auto* mover = GameObject::Create("Comet");
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->Time = 0.6f;
    trail->StartWidth = 0.4f;
    trail->EndWidth = 0.0f;
    trail->StartColor = Color(0.3f, 0.9f, 1.0f, 1.0f);
    trail->EndColor = Color(0.3f, 0.9f, 1.0f, 0.0f);
    // The comet moves about 2.5 * 0.125 = 0.31 units a frame, well above this limit, so no frame's
    // step is too short for a new point.
    trail->MinVertexDistance = 0.05f;

    auto* line = GameObject::Create("Zigzag")->AddComponent<LineRenderer>();
    // The count makes room for the points, so it is set before them. They run from x = -2.5 to
    // 2.5, even ones at y = -3.8 and odd ones at -3.
    line->SetPositionCount(6);
    for (int i = 0; i < 6; ++i)
        line->SetPosition(i, {-2.5f + i, i % 2 ? -3.0f : -3.8f, 0});
    line->StartWidth = 0.1f;
    line->EndWidth = 0.3f;
    line->StartColor = Color::White();
    line->EndColor = Color(1, 0.3f, 0.8f);

    for (int f = 0; f < 40; ++f) {
        // The angle goes from 0 to 39 / 40 * 5 = 4.875 radians, about 279 degrees, on a circle of
        // radius 2.5 around (0, -0.5). The arc stays open, which lets the trail's fading tail be
        // told from its head.
        float a = float(f) / 40.0f * 5.0f;
        // The comet moves before each Frame, so the trail finds a new position every time. The
        // same 40 frames also age the sparks.
        mover->GetTransform()->SetPosition({std::cos(a) * 2.5f, std::sin(a) * 2.5f - 0.5f, 0});
        Frame();
    }
    ExpectPicture("particles_trail");
}

} // namespace
} // namespace heist::testing
