// What a player sees: the radio once the intro has gone, and at the moment
// it is fixed, rendered offscreen and compared with stored pictures a
// person has looked at (one at 9:19.5).
#include "tests/content/minigames/RadioFixer/RadioFixerFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class SpectrumFixerPicture : public SpectrumFixerFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        SpectrumFixerFixture::TearDown();
    }
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        // The play ran headless: the camera fits the picture's shape first.
        if (auto* fit = Game()->MiniGameCamera()->GetComponent<SFC::SpectrumFixerCameraFit>()) fit->Fit();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/RadioFixer/golden", name));
        engine::Renderer::Shutdown();
    }
    bool IntroGone() const {
        return !(Game()->MiniGameCamera()->CullingMask & (1 << SF::SpectrumFixerMinigameManager::IntroLayer));
    }
};

TEST_F(SpectrumFixerPicture, TheRadioAsTheKnobsFirstTakeAFinger) {
    struct Case {
        int Level;
        const char* Name;
        int Width, Height;
    } cases[] = {{0, "StartNoise", 360, 780}, {1, "StartSpacing", 360, 640}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        Start(c.Level);
        ASSERT_TRUE(_engine->StepUntil([&] { return IntroGone(); }, 3.0));
        _engine->Seconds(0.3);
        ExpectPicture(c.Name, c.Width, c.Height);
    }
}

TEST_F(SpectrumFixerPicture, TheIntroHint) {
    Start(1);
    _engine->Seconds(0.8);
    ExpectPicture("Intro", 360, 640);
}

TEST_F(SpectrumFixerPicture, TheRadioFixed) {
    Start(0);
    ASSERT_TRUE(PlayUntil([&] { return Player()->IsFixed(); }));
    _engine->Seconds(0.7);
    ExpectPicture("FixedNoise", 360, 780);
}

} // namespace
} // namespace heist::testing
