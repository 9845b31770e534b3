// What a player sees, rendered offscreen and compared with the stored
// picture a person has looked at: the boomerang in flight over the first
// crate, steering for the laser gate's gap, on a 9:19.5 phone.
#include "tests/content/minigames/SpyDart/SpyDartContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class SpyDartPicture : public SpyDartContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        SpyDartContentFixture::TearDown();
    }
};

TEST_F(SpyDartPicture, InFlightOverTheFirstCrate) {
    Start();
    ASSERT_TRUE(PlayUntil([&] { return Controller()->_forwardMovementTransform->Position().z > 11.5f; }));
    EXPECT_FALSE(Boomerang()->HasHit());
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/SpyDart/golden",
                              "InFlight"));
}

} // namespace
} // namespace heist::testing
