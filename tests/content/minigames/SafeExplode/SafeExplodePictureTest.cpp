// What a player sees mid-dig on a 9:19.5 phone: a channel dug from the top
// pocket into the grey pocket, where a plain ball has just turned gold.
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "tests/content/minigames/SafeExplode/SafeExplodeContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class SafeExplodePicture : public SafeExplodeContentFixture {};

TEST_F(SafeExplodePicture, ADugChannelWithAConvertedBallInIt) {
    Start(0);
    int before = 0;
    ASSERT_TRUE(Play([&] {
        if (before == 0) before = CollectedCount();
        return CollectedCount() > before;
    }));
    for (int i = 0; i < 20; ++i) {
        _player->Step();
        Frame();
    }
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/SafeExplode/golden",
                              "DugChannelConvertedBall"));
    _player->Release();
    engine::Renderer::Shutdown();
    engine::Render::ResetSettings();
}

} // namespace
} // namespace heist::testing
