// What a player sees: the office on a tall phone mid-download, two bars
// in, with the owner turned round and the "!" sign up over his head.
#include "tests/content/minigames/StealData/StealDataContentFixture.h"
#include "tests/support/PictureTest.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "minigames/StealData/StealData_Bar.h"
#include "minigames/StealData/StealData_Thief.h"

namespace heist::testing {
namespace {

namespace SD = heist::content::stealdata;

class StealDataPicture : public StealDataContentFixture {
public:
    void TearDown() override {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
        StealDataContentFixture::TearDown();
    }
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/StealData/golden", name));
        engine::Renderer::Shutdown();
    }
    engine::Vector2 _finger{180, 390};
};

TEST_F(StealDataPicture, MidDownloadWithTheSignUpOnATallPhone) {
    engine::Screen::SetResolution(360, 780, false);
    Start(SD::DataTemplateName, 0);
    _engine->Seconds(0.5);
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
    // Held until the owner has turned and the sign is up.
    ASSERT_TRUE(_engine->StepUntil([&] { return Level()->IsCountingDown(); }, 5));
    _engine->Frame();
    EXPECT_GE(Level()->Thief()->_bar->CurrentValue(), 2);
    ExpectPicture("MidDownloadSignUpTall", 360, 780);
}

} // namespace
} // namespace heist::testing
