// What a player sees at the moments that matter, rendered offscreen and
// compared with stored pictures a person has looked at: DiamondDetector's
// full meter with the real light and the buttons grown (on a 9:19.5
// phone), and the variant scanning a fake piece with its light blinking.
#include "tests/content/minigames/DiamondDetector/DiamondDetectorContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class DiamondDetectorPicture : public DiamondDetectorContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        DiamondDetectorContentFixture::TearDown();
    }
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        Frame();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/DiamondDetector/golden", name));
        engine::Renderer::Shutdown();
    }
    // Plays until the first object's meter is full and both buttons have grown.
    bool PlayToTheButtons() {
        bool ok = Play(true, [&] {
            auto* b = Level()->_vaultBoxButton.Get();
            return Meter().ReachedMax && b->Shown() &&
                   b->GetTransform()->LocalScale().x >= b->InitialScale().x * 0.999f;
        });
        _player->Release();
        return ok;
    }
};

TEST_F(DiamondDetectorPicture, AFullMeterWithTheRealLightAndTheButtonsGrown) {
    // Level 0's second gem is a real one: the first is scanned and decided on the way.
    Start(DDC::DiamondDetectorTemplateName, 0);
    ASSERT_TRUE(Play(true, [&] { return Level()->Index() == 1; }));
    ASSERT_TRUE(PlayToTheButtons());
    ASSERT_TRUE(Meter().RealSign()->ActiveSelf());
    ExpectPicture("FullMeterRealLight", 360, 780);
}

TEST_F(DiamondDetectorPicture, TheVariantScanningAFakePieceWithItsLightBlinking) {
    Start(DDC::KrovaxTemplateName, 0);
    ASSERT_TRUE(PlayToTheButtons());
    ASSERT_TRUE(Meter().FakeSign()->ActiveSelf());
    // Part-way up a blink.
    Seconds(0.3);
    ExpectPicture("VariantFakeLight", 360, 640);
}

} // namespace
} // namespace heist::testing
