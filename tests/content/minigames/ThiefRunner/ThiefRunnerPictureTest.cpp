// What a player sees, rendered offscreen and compared with stored pictures
// a person has looked at: an officer chasing the thief on a tall phone, and
// the street before the run on a common phone.
#include "content/minigames/shared/FieldOfViewFit.h"
#include "engine/render/Screen.h"
#include "minigames/ThiefRunner/ThiefRunner_Level.h"
#include "minigames/ThiefRunner/ThiefRunner_PoliceController.h"
#include "tests/content/minigames/ThiefRunner/ThiefRunnerFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class ThiefRunnerPicture : public ThiefRunnerFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
        ThiefRunnerFixture::TearDown();
    }
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        if (auto* fit = Game()->MiniGameCamera()->GetComponent<content::art::FieldOfViewFit>()) fit->Apply();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/ThiefRunner/golden", name));
        engine::Renderer::Shutdown();
    }
    bool AnyOfficerChasing() const {
        for (auto& p : Gameplay()->CurrentLevel()->_polices)
            if (p && p->IsRunning()) return true;
        return false;
    }
};

TEST_F(ThiefRunnerPicture, AnOfficerChasesTheThiefOnATallPhone) {
    // 9:19.5, the narrowest shape in use.
    engine::Screen::SetResolution(360, 780, false);
    Start(0);
    ASSERT_TRUE(PlayScript(true, [&] { return AnyOfficerChasing(); }));
    Seconds(0.15);
    ExpectPicture("OfficerChasingTall", 360, 780);
}

TEST_F(ThiefRunnerPicture, TheStreetBeforeTheRun) {
    engine::Screen::SetResolution(360, 640, false);
    Start(2);
    Seconds(1.2);
    ExpectPicture("StreetBeforeRun", 360, 640);
}

} // namespace
} // namespace heist::testing
