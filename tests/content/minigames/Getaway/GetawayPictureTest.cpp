// What a player sees during the chase, rendered offscreen and compared with
// stored pictures a person has looked at: the road with traffic just after
// a flick has laid a skid mark, the car rolled in a hard turn, the chase
// on a tall phone, and a crash on a tablet with a life gone.
#include "tests/content/minigames/Getaway/GetawayFixture.h"
#include "tests/support/PictureTest.h"

#include "content/minigames/shared/FieldOfViewFit.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace heist::testing {
namespace {

class GetawayPicture : public GetawayFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
        GetawayFixture::TearDown();
    }
    void ExpectPicture(const std::string& name, int width = 360, int height = 640) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        // The view is fitted to the picture's shape, whatever shape the play ran at.
        if (auto* fit = Chase()->MiniGameCamera()->GetComponent<content::art::FieldOfViewFit>()) fit->Apply();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(
            MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/Getaway/golden", name));
        engine::Renderer::Shutdown();
    }
    float Roll() const {
        float z = Chase()->Player()->_aero->_rotationParent->LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(GetawayPicture, TheChaseWithTrafficAndASkidMark) {
    Start(0);
    // The first lane change, a few frames after the flick began.
    int skidFrames = 0;
    ASSERT_TRUE(PlayScript(true, [&] {
        skidFrames = Chase()->Player()->_skidmarkTrail->HasSkidmark() ? skidFrames + 1 : skidFrames;
        return skidFrames > 0 && !Chase()->Player()->_skidmarkTrail->HasSkidmark();
    }));
    Seconds(0.25);
    ExpectPicture("ChaseWithSkid");
}

TEST_F(GetawayPicture, TheCarRollsInAHardTurn) {
    Start(1);
    ASSERT_TRUE(PlayScript(true, [&] { return std::fabs(Roll()) > 5.0f; }));
    ExpectPicture("HardTurnRoll");
}

TEST_F(GetawayPicture, TheChaseOnATallPhone) {
    // 9:19.5: the narrowest shape in use; the view widens so the three lanes show.
    engine::Screen::SetResolution(360, 780, false);
    Start(0);
    ASSERT_TRUE(
        PlayScript(true, [&] { return Chase()->Player()->_forwardMovementTransform->Position().z > 20.0f; }));
    ExpectPicture("ChaseTall", 360, 780);
}

TEST_F(GetawayPicture, AfterACrashOnATabletThePoliceShowWholeAndOneLifeIsGone) {
    // 3:4: the widest shape in use; the view grows taller so the convoy stays above the bottom edge.
    engine::Screen::SetResolution(480, 640, false);
    Start(0);
    ASSERT_TRUE(PlayScript(false, [&] { return Chase()->CurrentCrash() == 1; }));
    Seconds(0.3);
    ExpectPicture("CrashTablet", 480, 640);
}

} // namespace
} // namespace heist::testing
