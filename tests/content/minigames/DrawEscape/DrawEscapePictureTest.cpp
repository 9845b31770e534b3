// What a player sees as each room begins, rendered offscreen and compared
// with the stored pictures a person has looked at.
#include "tests/content/minigames/DrawEscape/DrawEscapeFixture.h"
#include "tests/support/PictureTest.h"
#include "tests/support/SkipOrFailInCi.h"

#include "engine/render/Screen.h"

namespace heist::testing {
namespace {

class DrawEscapePicture : public DrawEscapeFixture {
public:
    void TearDown() override {
        _player.reset();
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        DrawEscapeFixture::TearDown();
    }
    // The play runs headless; the offscreen renderer starts for the picture
    // only (same portrait shape, so the same view).
    void ExpectPicture(const std::string& name, int width = 360, int height = 640) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            HEIST_SKIP_OR_FAIL_IN_CI("picture test skipped, EGL offscreen did not start: " << started.Error);
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/DrawEscape/golden", name));
        engine::Renderer::Shutdown();
    }
};

TEST_F(DrawEscapePicture, EachRoomAsItBegins) {
    struct Case {
        int Level;
        int Stage;
    } cases[] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {3, 1}};
    for (auto& c : cases) {
        std::string name = "Level" + std::to_string(c.Level + 1) + "Room" + std::to_string(c.Stage + 1);
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        Start(c.Level);
        if (c.Stage > 0) {
            ASSERT_TRUE(PlayUntilStage(c.Stage));
        }
        // A moment to settle: poses, the door hint, the first sparks.
        Seconds(0.5);
        ExpectPicture(name);
    }
}

TEST_F(DrawEscapePicture, TheFirstRoomOnATallPhone) {
    // 9:19.5: the widest shape in use; the camera widens so both side walls show.
    engine::Screen::SetResolution(360, 780, false);
    Start(0);
    Seconds(0.5);
    ExpectPicture("Level1Room1Tall", 360, 780);
    engine::Screen::SetResolution(720, 1280, false);
}

} // namespace
} // namespace heist::testing
