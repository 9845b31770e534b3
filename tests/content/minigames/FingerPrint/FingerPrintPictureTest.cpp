// What a player sees, rendered offscreen and compared with the stored
// pictures a person has looked at: the first glass half dusted on a 9:19.5
// phone, and the first pick stage's three cards under the revealed print on
// a 3:4 one.
#include "tests/content/minigames/FingerPrint/FingerPrintContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class FingerPrintPicture : public FingerPrintContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        FingerPrintContentFixture::TearDown();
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

TEST_F(FingerPrintPicture, TheGlassHalfDusted) {
    if (!Screen(360, 780)) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << _skip;
    Start(0);
    auto* counter = Gameplay()->_paintStages[0]->_counter.Get();
    int half = Gameplay()->_paintStages[0]->stageCompletedPaintValue / 2;
    ASSERT_TRUE(Play([&] { return counter->ChangedCount() > half; }));
    EXPECT_EQ(Stage(), Stages::PaintStage1);
    EXPECT_TRUE(MatchesGolden(Picture(), "tests/content/minigames/FingerPrint/golden", "HalfDusted"));
}

TEST_F(FingerPrintPicture, ThePickStageWithItsThreeCards) {
    if (!Screen(480, 640)) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << _skip;
    Start(0);
    ASSERT_TRUE(Play([&] { return Stage() == Stages::PickStage1; }));
    _player->Release();
    Seconds(0.8);
    EXPECT_TRUE(MatchesGolden(Picture(), "tests/content/minigames/FingerPrint/golden", "PickStage"));
}

} // namespace
} // namespace heist::testing
