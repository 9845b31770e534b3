// What a player sees, rendered offscreen and compared with the stored
// picture a person has looked at: the drone flying with two objects
// hanging under it, on a 9:19.5 phone.
#include "tests/content/minigames/DroneRobbery/DroneRobberyContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class DroneRobberyPicture : public DroneRobberyContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        DroneRobberyContentFixture::TearDown();
    }
};

TEST_F(DroneRobberyPicture, TheDroneWithTwoObjectsUnderIt) {
    engine::Random::InitState(7);
    Start();
    ASSERT_TRUE(PlayUntil([&] { return Caught() == 2; }, 30.0));
    // Let the second one settle under the magnet.
    PlayUntil([] { return false; }, 0.6);
    EXPECT_EQ(Caught(), 2);
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/DroneRobbery/golden",
                              "TwoObjectsUnderTheDrone"));
}

} // namespace
} // namespace heist::testing
