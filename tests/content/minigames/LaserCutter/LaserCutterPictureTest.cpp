// What a player sees mid-cut on a 9:19.5 phone: the first red activator has
// blown its hole through the grey wall, the diamond glows through it, the
// finger is down and the beam runs from the laser to the ring.
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "tests/content/minigames/LaserCutter/LaserCutterContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class LaserCutterPicture : public LaserCutterContentFixture {};

TEST_F(LaserCutterPicture, MidCutWithAHoleThroughTheWallAndTheBeamOn) {
    Start(1);
    ASSERT_TRUE(Play([&] { return FiredCount() >= 1; }));
    for (int i = 0; i < 12; ++i) {
        _player->Step();
        Frame();
    }
    ASSERT_TRUE(Level()->_laser->BeamShown()) << "the finger is still down";
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/LaserCutter/golden",
                              "MidCutBeamOn"));
    _player->Release();
    engine::Renderer::Shutdown();
    engine::Render::ResetSettings();
}

} // namespace
} // namespace heist::testing
