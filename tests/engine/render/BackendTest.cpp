// The back ends as the app drives them: start-up and its refusals, the
// screen size, screenshots, and what the GL path draws (checked on pixels).
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/PictureTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace engine;

namespace heist::testing {
namespace {

// Starts the renderer on the null, offscreen and window back ends and checks start-up results,
// screen sizes, captures and drawn pixels. BackendStart tests call Renderer::Initialize themselves
// and rely on a shared TearDown to stop it. GlPixels tests build a small scene, take a 64 by 64
// picture with RenderPicture and probe it through At and Near. Screenshot paths come from TempPng,
// which puts the process id in the name so that test processes running side by side do not
// overwrite each other's files.
std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("heist-render-" + std::to_string(::getpid()) + "-" + name + ".png"))
        .string();
}

TEST(RenderBackends, NamesParseBothWays) {
    for (auto b : {RenderBackend::Null, RenderBackend::Offscreen, RenderBackend::Window})
        EXPECT_EQ(ParseRenderBackend(RenderBackendName(b)), b);
    // An unknown or empty name gives no value rather than falling back to some default back end.
    EXPECT_EQ(ParseRenderBackend("gpu"), std::nullopt);
    EXPECT_EQ(ParseRenderBackend(""), std::nullopt);
}

class BackendStart : public EngineTest {
protected:
    // Runs even when an ASSERT leaves the test early, so a started back end does not leak into the
    // next test. The renderer stops before the base fixture tears the engine down.
    void TearDown() override {
        Renderer::Shutdown();
        EngineTest::TearDown();
    }
};

TEST_F(BackendStart, NullBackendSetsTheScreenAndHasNoPixels) {
    ASSERT_TRUE(Renderer::Initialize(RenderBackend::Null, 300, 500).Ok);
    EXPECT_EQ(Renderer::Backend(), RenderBackend::Null);
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 500);
    EXPECT_EQ(Screen::NativeWidth(), 300);
    Renderer::RenderFrame();
    // A frame can be rendered without pixels; the capture is then an empty image, while Screenshot
    // reports an error and writes no file.
    EXPECT_TRUE(Renderer::CaptureFrame().Empty());
    auto shot = Renderer::Screenshot(TempPng("null"));
    EXPECT_FALSE(shot.Ok);
    EXPECT_NE(shot.Error.find("null"), std::string::npos) << shot.Error;
    EXPECT_FALSE(std::filesystem::exists(TempPng("null")));
}

TEST_F(BackendStart, DefaultSizeIsPortrait720By1280AndBadSizesAreRefused) {
    ASSERT_TRUE(Renderer::Initialize(RenderBackend::Null).Ok);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    // The renderer is still running from the first call. The refused second start must also end
    // that one, which is why IsInitialized is false afterwards.
    auto bad = Renderer::Initialize(RenderBackend::Null, -5, 100);
    EXPECT_FALSE(bad.Ok);
    EXPECT_FALSE(Renderer::IsInitialized()) << "a failed start leaves nothing running";
    EXPECT_FALSE(Renderer::Screenshot(TempPng("none")).Ok);
}

TEST_F(BackendStart, SetResolutionChangesRenderPixelsButNotTheNativeSize) {
    ASSERT_TRUE(Renderer::Initialize(RenderBackend::Null, 1080, 1920).Ok);
    int raised = 0;
    // The handler captures a local by reference, so it has to be detached before the test returns.
    auto sub = Screen::ResolutionChanged.Attach([&](int, int) { ++raised; });
    EXPECT_TRUE(Screen::SetResolution(540, 960, true));
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::NativeWidth(), 1080);
    EXPECT_TRUE(Screen::FullScreen());
    EXPECT_EQ(raised, 1);
    // A zero width is refused and the size set before, 540, stays in force.
    EXPECT_FALSE(Screen::SetResolution(0, 960, true));
    EXPECT_EQ(Screen::Width(), 540);
    Screen::ResolutionChanged.Detach(sub);
    // The screen is now 960 high, so y = 0 at the window's top becomes 960 - 0 = 960 counted from
    // the bottom.
    EXPECT_EQ(Screen::WindowToScreenPoint({10, 0}), Vector2(10, 960)) << "no window: y flips to bottom-left";
}

TEST_F(BackendStart, WindowWithoutADisplayFailsClearly) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    if ((display && *display) || (wayland && *wayland)) GTEST_SKIP() << "a display is present";
    if (std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "SDL_VIDEODRIVER names a driver";
    auto r = Renderer::Initialize(RenderBackend::Window, 0, 0);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Error.empty());
    EXPECT_FALSE(Window::IsOpen());
    // Polling must also be harmless when no window was opened.
    Window::PollEvents();
}

TEST_F(BackendStart, WindowBackendDrawsThroughTheSameGlPath) {
    // Without a display, SDL's offscreen driver asked for by name stands in.
    const char* display = std::getenv("DISPLAY");
    // Remembers whether this test set the variable, so both ways out can unset it again. Left in
    // the environment, it would make WindowWithoutADisplayFailsClearly skip if that ran later in
    // the same process.
    bool stand_in = !(display && *display) && !std::getenv("SDL_VIDEODRIVER");
    if (stand_in) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto r = Renderer::Initialize(RenderBackend::Window, 90, 160);
    if (!r.Ok) {
        if (stand_in) unsetenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no window here: " << r.Error;
    }
    EXPECT_TRUE(Window::IsOpen());
    EXPECT_GT(Screen::Width(), 0);
    // Compared with the drawable size rather than the requested 90, since a window system may give
    // a different number of pixels.
    EXPECT_EQ(Screen::Width(), Window::DrawableWidth());
    Camera* cam = MakeCamera("Cam", {0, 0, -5});
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->BackgroundColor = Color::Red();
    Window::PollEvents();
    Renderer::RenderFrame();
    Image img = Renderer::CaptureFrame();
    ASSERT_FALSE(img.Empty());
    EXPECT_EQ(img.GetPixel(img.Width() / 2, img.Height() / 2), Color32(255, 0, 0, 255));
    // Shut down here rather than in TearDown, so the closed window can be checked and the driver
    // variable is still set while the window goes away. TearDown then calls Shutdown a second
    // time.
    Renderer::Shutdown();
    EXPECT_FALSE(Window::IsOpen());
    if (stand_in) unsetenv("SDL_VIDEODRIVER");
}

// The GL path, checked on single pixels rather than whole pictures.
class GlPixels : public PictureTest {
protected:
    int PictureWidth() const override { return 64; }
    int PictureHeight() const override { return 64; }
    // Tests count y up from the bottom, image rows run down from the top. In a 64-high picture y =
    // 0 reads row 63.
    static Color32 At(const Image& img, int x, int yFromBottom) {
        return img.GetPixel(x, img.Height() - 1 - yFromBottom);
    }
    // Allows each colour channel to be off by tol, which absorbs rounding in the GL path. Alpha is
    // not compared, so a test that cares about it checks it separately.
    static bool Near(Color32 a, Color32 b, int tol = 3) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
};

TEST_F(GlPixels, UnlitColourClearColourAndViewportRect) {
    Camera* cam = MakeCamera("Cam", {0, 0, -5});
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->BackgroundColor = Color(0, 0, 1, 1);
    // The right half of the picture, x from 32 to 63, with its middle at (48, 32).
    cam->Rect = Rect(0.5f, 0, 0.5f, 1);
    cam->Orthographic = true;
    // The view is 2 units tall over 64 pixels, so 32 pixels to a unit. The 0.2 quad covers about 6
    // pixels around (48, 32) and leaves (60, 60) to the background.
    cam->OrthographicSize = 1;
    MakeMesh("Quad", PrimitiveType::Quad, {0, 0, 0}, MakeMaterial(MaterialKind::Unlit, Color::Red()),
             {0.2f, 0.2f, 1});
    Image img = RenderPicture();
    EXPECT_TRUE(Near(At(img, 48, 32), Color32(255, 0, 0))) << "the quad in the middle of the right half";
    EXPECT_TRUE(Near(At(img, 60, 60), Color32(0, 0, 255))) << "the background in the camera's rect";
    EXPECT_TRUE(Near(At(img, 10, 32), Color32(0, 0, 0))) << "outside the rect the frame starts black";
    EXPECT_EQ(At(img, 10, 32).a, 255) << "screen captures are opaque";
}

TEST_F(GlPixels, ScreenshotWritesThePicture) {
    Camera* cam = MakeCamera("Cam", {0, 0, -5});
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->BackgroundColor = Color::Green();
    std::string path = TempPng("shot");
    auto r = Renderer::Screenshot(path);
    ASSERT_TRUE(r.Ok) << r.Error;
    auto back = Image::LoadPng(path);
    ASSERT_TRUE(back.Ok);
    EXPECT_EQ(back.Image.Width(), 64);
    // The picture is one flat colour, so this probe does not depend on the row order in the file.
    EXPECT_TRUE(Near(back.Image.GetPixel(5, 5), Color32(0, 255, 0)));
    std::filesystem::remove(path);
}

TEST_F(GlPixels, TextureEditsShowAfterApplyOnly) {
    Camera* cam = MakeCamera("Cam", {0, 0, -5});
    cam->Orthographic = true;
    // A view 1 unit tall on a square picture is filled exactly by the unit quad, so each of the
    // four texels covers 32 by 32 pixels.
    cam->OrthographicSize = 0.5f;
    auto tex = std::make_shared<Texture2D>(2, 2, Color32(255, 255, 255, 255));
    // Without point sampling, neighbouring texels would blend and the probes would not read pure
    // colours.
    tex->Filter = FilterMode::Point;
    auto mat = MakeMaterial(MaterialKind::Unlit, Color::White());
    mat->SetMainTexture(tex);
    MakeMesh("Quad", PrimitiveType::Quad, {0, 0, 0}, mat);
    Image before = RenderPicture();
    EXPECT_TRUE(Near(At(before, 8, 8), Color32(255, 255, 255)));
    // Changes the texture's own pixels; the picture keeps the old ones until Apply.
    tex->SetPixel(0, 0, Color32(255, 0, 0, 255));
    EXPECT_TRUE(Near(At(RenderPicture(), 8, 8), Color32(255, 255, 255))) << "not applied yet";
    tex->Apply();
    Image after = RenderPicture();
    EXPECT_TRUE(Near(At(after, 8, 8), Color32(255, 0, 0))) << "texel (0, 0) is the bottom-left quarter";
    EXPECT_TRUE(Near(At(after, 56, 56), Color32(255, 255, 255)));
}

TEST_F(GlPixels, DynamicMeshEditsReupload) {
    Camera* cam = MakeCamera("Cam", {0, 0, -5});
    cam->Orthographic = true;
    cam->OrthographicSize = 1;
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->BackgroundColor = Color::Black();
    auto mesh = std::make_shared<Mesh>("Tri");
    mesh->MarkDynamic();
    // Lower left triangle. Pixel (4, 4) is at about (-0.86, -0.86) in the world, well inside it.
    // Both triangles list their corners clockwise as the camera sees them, so a flipped winding
    // cannot be what hides one.
    const Vector3 left[] = {{-1, -1, 0}, {-1, 1, 0}, {0, -1, 0}};
    mesh->SetVertices(left);
    const int tri[] = {0, 1, 2};
    mesh->SetTriangles(tri);
    auto* r = MakeMesh("Dyn", PrimitiveType::Quad, {}, MakeMaterial(MaterialKind::Unlit, Color::White()));
    // Swaps the helper's quad for the hand-made mesh and keeps its renderer and material.
    r->GetComponent<MeshFilter>()->SharedMesh = mesh;
    EXPECT_TRUE(Near(At(RenderPicture(), 4, 4), Color32(255, 255, 255)));
    const Vector3 right[] = {{0, -1, 0}, {1, 1, 0}, {1, -1, 0}};
    // The mesh has already been drawn once, so the second picture is right only if the new
    // vertices replace the uploaded ones. The left probe must go black and the right one white.
    mesh->SetVertices(right);
    mesh->SetTriangles(tri);
    Image img = RenderPicture();
    EXPECT_TRUE(Near(At(img, 4, 4), Color32(0, 0, 0)));
    EXPECT_TRUE(Near(At(img, 60, 4), Color32(255, 255, 255)));
}

TEST_F(GlPixels, OverlayPassDrawsAfterCamerasWithClipping) {
    Camera* cam = MakeCamera("Cam", {0, 0, -5});
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->BackgroundColor = Color::Blue();
    // Overlay rectangles are in pixels with y up from the bottom. The yellow quad spans x 16 to 48
    // and the clip ends at 32, so (20, 20) is yellow while (40, 20) keeps the camera's blue.
    Renderer::AddOverlayPass("test.overlay", [](DrawList& list) {
        list.PushClipRect(Rect(0, 0, 32, 64));
        list.AddQuad(Rect(16, 16, 32, 32), Rect(0, 0, 1, 1), Color32(255, 255, 0, 255));
        list.PopClipRect();
        // Alpha 128 is about 0.502, so red over blue gives 255 * 0.502 = 128 red and leaves 127
        // blue.
        list.AddQuad(Rect(0, 56, 8, 8), Rect(0, 0, 1, 1), Color32(255, 0, 0, 128));
    });
    Image img = RenderPicture();
    // Taken out before the last picture, which must show the plain background again.
    Renderer::RemoveOverlayPass("test.overlay");
    EXPECT_TRUE(Near(At(img, 20, 20), Color32(255, 255, 0)));
    EXPECT_TRUE(Near(At(img, 40, 20), Color32(0, 0, 255))) << "clipped at x = 32";
    EXPECT_TRUE(Near(At(img, 4, 60), Color32(128, 0, 127), 2)) << "half red over blue";
    EXPECT_TRUE(Near(At(RenderPicture(), 20, 20), Color32(0, 0, 255))) << "a removed pass draws nothing";
}

TEST_F(GlPixels, RenderTextureTargetIsReadableAndUsableAsATexture) {
    auto rt = std::make_shared<RenderTexture>(16, 16, 16);
    Camera* snap = MakeCamera("Snap", {0, 0, -5});
    snap->TargetTexture = rt;
    snap->ClearFlags = CameraClearFlags::SolidColor;
    snap->BackgroundColor = Color(1, 0, 1, 1);
    // Keeps the camera out of RenderPicture's frame; Render() draws it on demand all the same.
    snap->SetEnabled(false);
    snap->Render();
    Image captured = Renderer::CaptureTexture(*rt);
    ASSERT_EQ(captured.Width(), 16);
    EXPECT_TRUE(Near(captured.GetPixel(3, 3), Color32(255, 0, 255)));

    Camera* cam = MakeCamera("Cam", {0, 0, -5});
    cam->Orthographic = true;
    cam->OrthographicSize = 0.5f;
    auto mat = MakeMaterial(MaterialKind::Unlit, Color::White());
    mat->SetMainTexture(rt);
    MakeMesh("Screen", PrimitiveType::Quad, {0, 0, 0}, mat);
    // The magenta can only come from the earlier Render() call, since Snap is disabled during this
    // frame.
    EXPECT_TRUE(Near(At(RenderPicture(), 32, 32), Color32(255, 0, 255)));
}

TEST_F(GlPixels, SpritesSortByOrderThenFarToNear) {
    Camera* cam = MakeCamera("Cam", {0, 0, -5});
    cam->Orthographic = true;
    cam->OrthographicSize = 1;
    auto white = Sprite::FromTexture(std::make_shared<Texture2D>(4, 4), 2);
    // All sprites share x = y = 0, so the centre pixel shows whichever was drawn last. The
    // renderer is returned so that its order can be changed between pictures.
    auto place = [&](const char* name, float z, Color c, int order) {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition({0, 0, z});
        auto* s = go->AddComponent<SpriteRenderer>();
        s->Sprite = white;
        s->Color = c;
        s->SortingOrder = order;
        return s;
    };
    // Seen from z = -5 this sprite is 5 away and FarHigh 7 away, so distance and sorting order
    // disagree on which belongs on top.
    place("NearLow", 0, Color::Red(), 0);
    auto* far = place("FarHigh", 2, Color::Green(), 1);
    EXPECT_TRUE(Near(At(RenderPicture(), 32, 32), Color32(0, 255, 0)))
        << "higher order on top, though farther";
    far->SortingOrder = 0;
    EXPECT_TRUE(Near(At(RenderPicture(), 32, 32), Color32(255, 0, 0))) << "same order: the nearer one on top";
    // Mirroring the farther sprite must not change the sort.
    far->FlipX = true;
    EXPECT_TRUE(Near(At(RenderPicture(), 32, 32), Color32(255, 0, 0)));
}

TEST_F(GlPixels, NullAndGlSeeTheSameRenderers) {
    // The same scene twice: the visible sets match, and on the GL side a
    // renderer's colour is on screen exactly when it is in the set.
    auto build = [] {
        // Clears the scene left by the previous call, so renderer pointers from the first build
        // must not be used after the second.
        Engine::Reset();
        Camera* cam = MakeCamera("Cam", {0, 0, -6});
        cam->ClearFlags = CameraClearFlags::SolidColor;
        cam->BackgroundColor = Color::Black();
        // Leaves out layer 9, the one BlueOff is put on, and keeps the others.
        cam->CullingMask = ~(1 << 9);
        std::vector<MeshRenderer*> rs;
        rs.push_back(MakeMesh("Red", PrimitiveType::Cube, {-1, 0, 0},
                              MakeMaterial(MaterialKind::Unlit, Color::Red()), {0.5f, 0.5f, 0.5f}));
        rs.push_back(MakeMesh("Green", PrimitiveType::Cube, {1, 0, 0},
                              MakeMaterial(MaterialKind::Unlit, Color::Green()), {0.5f, 0.5f, 0.5f}));
        rs.push_back(MakeMesh("BlueOff", PrimitiveType::Cube, {0, 1, 0},
                              MakeMaterial(MaterialKind::Unlit, Color::Blue()), {0.5f, 0.5f, 0.5f}));
        rs.back()->GetGameObject()->SetLayer(9);
        // The camera sits at z = -6 and looks along +z, so z = -20 is behind it.
        rs.push_back(MakeMesh("YellowBehind", PrimitiveType::Cube, {0, 0, -20},
                              MakeMaterial(MaterialKind::Unlit, Color(1, 1, 0)), {0.5f, 0.5f, 0.5f}));
        return rs;
    };
    auto glRenderers = build();
    Image img = RenderPicture();
    std::vector<bool> glSees;
    for (auto* r : glRenderers)
        glSees.push_back(Renderer::Records().at(0).Sees(r->InstanceId()));

    // The picture and the GL visibility flags are taken before this point, because the shutdown
    // and the second build discard what they were read from.
    Renderer::Shutdown();
    ASSERT_TRUE(Renderer::Initialize(RenderBackend::Null, 64, 64).Ok);
    auto nullRenderers = build();
    Renderer::RenderFrame();
    std::vector<bool> nullSees;
    for (auto* r : nullRenderers)
        nullSees.push_back(Renderer::Records().at(0).Sees(r->InstanceId()));
    // The two builds make different objects, so the flags are matched by build order rather than
    // by id.
    EXPECT_EQ(glSees, nullSees);
    EXPECT_EQ(glSees, (std::vector<bool>{true, true, false, false}));

    // In the same order as build() adds its renderers, so index i means the same cube in both
    // lists.
    const Color32 colours[] = {Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255),
                               Color32(255, 255, 0)};
    for (size_t i = 0; i < 4; ++i) {
        bool onScreen = false;
        for (auto& p : img.Pixels())
            onScreen = onScreen || Near(p, colours[i], 2);
        EXPECT_EQ(onScreen, glSees[i]) << "renderer " << i;
    }
}

} // namespace
} // namespace heist::testing
