// What a player sees mid-pick, rendered offscreen and compared with the
// stored pictures a person has looked at: the door lock with the pick under
// its second pin as that pin turns green (at 9:19.5), and the window latch
// with its first pin set.
#include "tests/content/minigames/LockPick/LockPickContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class LockPickPicture : public LockPickContentTest {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        LockPickContentTest::TearDown();
    }
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        // One frame at the picture's shape, so the camera fits it as it would on that phone.
        _engine->Frame();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(
            MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/LockPick/golden", name));
        engine::Renderer::Shutdown();
    }
    // Plays until pin `pin` follows the pick and has been dragged most of the way to its sweet point.
    void PlayIntoPin(int pin, float distance) {
        ASSERT_TRUE(Play([&] {
            auto* p = Picking();
            if (p->Index() != pin || !p->IsFollowing()) return false;
            auto* current = p->Pins[size_t(pin)].Get();
            return current->Distance() < distance;
        }));
    }
};

TEST_P(LockPickPicture, MidPick) {
    Start(0);
    if (Window()) {
        PlayIntoPin(1, 0.03f);
        ExpectPicture("WindowLatchSecondPin", 360, 640);
    } else {
        PlayIntoPin(1, 0.12f);
        ExpectPicture("DoorLockSecondPinTurningGreen", 360, 780);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLocks, LockPickPicture, ::testing::Bool(), LockName);

} // namespace
} // namespace heist::testing
