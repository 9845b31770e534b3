// What a player sees, rendered offscreen and compared with the stored
// picture a person has looked at: the broom mid-sweep with loot following
// it towards the bin, on a 9:19.5 phone.
#include "tests/content/minigames/CollectGarbage/CollectGarbageContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class CollectGarbagePicture : public CollectGarbageContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        CollectGarbageContentFixture::TearDown();
    }
};

TEST_F(CollectGarbagePicture, MidSweepWithLootFollowingTheBroom) {
    Start(1);
    ASSERT_TRUE(PlayUntil([&] { return Caught() >= 2 && Game()->_characterMover->PlaysHairParticle(); }, 60));
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                              "tests/content/minigames/CollectGarbage/golden", "MidSweep"));
}

} // namespace
} // namespace heist::testing
