// What a player sees, rendered offscreen and compared with stored pictures
// a person has looked at: the thief in mid-jump on a tall phone, and the
// thief at the live wire on a common phone.
#include "engine/render/Screen.h"
#include "tests/content/minigames/Climb/ClimbFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class ClimbPicture : public ClimbFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
        ClimbFixture::TearDown();
    }
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        Frame();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(
            MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/Climb/golden", name));
        engine::Renderer::Shutdown();
    }
};

TEST_F(ClimbPicture, TheThiefInMidJumpOnATallPhone) {
    // 9:19.5, the narrowest shape in use.
    engine::Screen::SetResolution(360, 780, false);
    Start(0);
    ASSERT_TRUE(
        PlayScript(true, [&] { return Gameplay()->currentHolderIndex == 1 && Thief()->IsJumping(); }));
    Seconds(Climb_Thief::JumpSeconds * 0.4);
    ASSERT_TRUE(Thief()->IsJumping());
    ExpectPicture("MidJumpTall", 360, 780);
}

TEST_F(ClimbPicture, TheThiefTouchesTheLiveWire) {
    engine::Screen::SetResolution(360, 640, false);
    Start(1);
    ASSERT_TRUE(PlayScript(false, [&] { return Game()->DecidedOutcome() != Climb_Minigame::Outcome::None; }));
    Seconds(0.5);
    ExpectPicture("AtTheWire", 360, 640);
}

} // namespace
} // namespace heist::testing
