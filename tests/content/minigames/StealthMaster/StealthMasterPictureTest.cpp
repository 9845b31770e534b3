// What a player sees, rendered offscreen and compared with stored pictures a
// person has looked at: the second room at its start with both cones (at
// 9:19.5), and a catch in the first room with the cone flashing blue while
// the joystick is still held.
#include "tests/content/minigames/StealthMaster/StealthMasterContentFixture.h"
#include "tests/support/PictureTest.h"

#include "engine/render/Screen.h"

namespace heist::testing {
namespace {

class StealthMasterPicture : public StealthMasterContent {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
        StealthMasterContent::TearDown();
    }
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        _engine->Frame();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/StealthMaster/golden", name));
        engine::Renderer::Shutdown();
    }
};

TEST_F(StealthMasterPicture, TheSecondRoomAtItsStartWithItsCones) {
    engine::Screen::SetResolution(360, 780, false);
    Start(1);
    _engine->Frames(5);
    ExpectPicture("Room2Start", 360, 780);
}

TEST_F(StealthMasterPicture, ACatchFlashesTheCone) {
    // The joystick's size and the finger's path follow the screen: the picture's from the start.
    engine::Screen::SetResolution(360, 640, false);
    Start(0);
    ASSERT_TRUE(Play(
        false, [&] { return Game()->PlayOutcome() != SM::StealthMasterMiniGameManager::Outcome::None; }, 30));
    // Into the first flash towards blue.
    _engine->Seconds(0.25);
    ExpectPicture("Room1Caught", 360, 640);
}

} // namespace
} // namespace heist::testing
