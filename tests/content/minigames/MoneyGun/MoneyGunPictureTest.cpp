// What a player sees, rendered offscreen and compared with the stored
// picture a person has looked at: mid-spray with the chair bought, on a
// 9:19.5 phone.
#include "tests/content/minigames/MoneyGun/MoneyGunContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class MoneyGunPicture : public MoneyGunContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        MoneyGunContentFixture::TearDown();
    }
};

TEST_F(MoneyGunPicture, MidSprayWithTheChairBought) {
    Start();
    auto items = Items();
    // The chair's pop done and two notes into the safe, more of them in the air.
    ASSERT_TRUE(PlayUntil([&] { return items[0]->IsUpgraded() && items[1]->Price() <= 40; }));
    EXPECT_FALSE(items[1]->IsUpgraded());
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/MoneyGun/golden",
                              "MidSprayChairBought"));
}

} // namespace
} // namespace heist::testing
