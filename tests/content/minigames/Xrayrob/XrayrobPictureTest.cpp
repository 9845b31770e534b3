// What a player sees, rendered offscreen and compared with the stored
// picture a person has looked at: the scanner's ring half full over the
// first object being stolen, on a 9:19.5 phone.
#include "tests/content/minigames/Xrayrob/XrayrobContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class XrayrobPicture : public XrayrobContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        XrayrobContentFixture::TearDown();
    }
    bool Screen(int w, int h) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, w, h);
        if (!started.Ok) _skip = started.Error;
        return started.Ok;
    }
    engine::Image Picture() {
        Frame();
        engine::Renderer::RenderFrame();
        return engine::Renderer::CaptureFrame();
    }
    std::string _skip;
};

TEST_F(XrayrobPicture, TheRingHalfFullOverAnObject) {
    if (!Screen(360, 780)) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << _skip;
    Start();
    ASSERT_TRUE(
        Play([&] { return Detector()->ItemInVision() && Detector()->_filledTarget->FillAmount() >= 0.5f; }));
    EXPECT_TRUE(Detector()->CurrentObject()->ProgressStarted());
    EXPECT_TRUE(MatchesGolden(Picture(), "tests/content/minigames/Xrayrob/golden", "RingHalfFull"));
}

} // namespace
} // namespace heist::testing
