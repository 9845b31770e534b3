// What a player sees, rendered offscreen and compared with the stored
// picture a person has looked at: a match in flight along the drawn path,
// the crosshair lime on the barrel it flies to, on a 9:19.5 phone; and the
// range after two barrels went up, on a 3:4 tablet.
#include "tests/content/minigames/MatchAndFlick/MatchAndFlickContentFixture.h"
#include "tests/support/PictureTest.h"

#include "engine/extras/Spline.h"
#include "engine/extras/SplineFollower.h"
#include "engine/render/Screen.h"
#include "minigames/MatchAndFlick/SplineController.h"

namespace heist::testing {
namespace {

class MatchAndFlickPicture : public MatchAndFlickContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        MatchAndFlickContentFixture::TearDown();
    }
    bool Render(int width, int height, const char* golden) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok) {
            _skipped = started.Error;
            return false;
        }
        Frame();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/MatchAndFlick/golden", golden));
        return true;
    }
    std::string _skipped;
};

TEST_F(MatchAndFlickPicture, AMatchInFlightAtABarrelUnderTheCrosshairInItsTargetColour) {
    engine::Screen::SetResolution(360, 780, false);
    Start();
    auto* follower = Controller()->Player()->GetSplineController()->follower.Get();
    ASSERT_TRUE(PlayUntil(
        [&] {
            auto* spline = follower->GetSpline();
            return Controller()->Player()->Flying() && follower->Distance() > 0.45f * spline->Length();
        },
        10.0));
    if (!Render(360, 780, "MatchInFlight")) GTEST_SKIP() << "EGL offscreen did not start: " << _skipped;
}

TEST_F(MatchAndFlickPicture, TwoBarrelsBurntOnATablet) {
    engine::Screen::SetResolution(600, 800, false);
    Start();
    ASSERT_TRUE(PlayUntil([&] { return SetOff() == 2 && Controller()->Player()->AllowControl(); }, 20.0));
    // The finger rests while the blast dies down.
    _player->Release();
    Seconds(0.8);
    if (!Render(600, 800, "TwoBarrelsBurnt")) GTEST_SKIP() << "EGL offscreen did not start: " << _skipped;
}

} // namespace
} // namespace heist::testing
