// What a player sees: level 1's tilted board as it comes up (the vertical
// track passing under the horizontal one) on a tall phone, and the board
// after the win, the dots in the closed bag.
#include "tests/content/minigames/DotSync/DotSyncContentFixture.h"
#include "tests/support/PictureTest.h"

#include "engine/render/Screen.h"

namespace heist::testing {
namespace {

class DotSyncPicture : public DotSyncContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
        DotSyncContentFixture::TearDown();
    }
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(
            MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/DotSync/golden", name));
        engine::Renderer::Shutdown();
    }
};

TEST_F(DotSyncPicture, TheFirstBoardAsItComesUpOnATallPhone) {
    engine::Screen::SetResolution(360, 780, false);
    Start(0);
    ASSERT_TRUE(WaitForBoard());
    _engine->Seconds(0.3);
    ExpectPicture("Level1StartTall", 360, 780);
}

TEST_F(DotSyncPicture, TheFirstBoardAfterTheWin) {
    engine::Screen::SetResolution(360, 640, false);
    Start(0);
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(PlaySolution());
    _engine->Seconds(0.3);
    ExpectPicture("Level1Won", 360, 640);
}

} // namespace
} // namespace heist::testing
