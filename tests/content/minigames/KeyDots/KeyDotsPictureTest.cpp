// What a player sees, rendered offscreen and compared with the stored
// picture a person has looked at: the first key with two pins green and
// the third still off its ghost, on a 9:19.5 phone.
#include "tests/content/minigames/KeyDots/KeyDotsContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class KeyDotsPicture : public KeyDotsContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        KeyDotsContentFixture::TearDown();
    }
};

TEST_F(KeyDotsPicture, TheKeyWithTwoPinsGreen) {
    Start(0);
    auto inside = [&] {
        int n = 0;
        for (auto& d : Level()->_dots)
            n += d->IsInside() ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(Play([&] {
        return inside() >= 2 && !_player->Done() && Level()->_dots[0]->IsInside() &&
               Level()->_dots[1]->IsInside();
    }));
    _player->Release();
    Seconds(0.5);
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/KeyDots/golden",
                              "TwoPinsGreen"));
}

} // namespace
} // namespace heist::testing
