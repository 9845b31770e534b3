// What a player sees at the two moments that matter, rendered offscreen and
// compared with the stored pictures a person has looked at: the tablet with
// a wrong pair flashing red (on a 9:19.5 phone), and the cable view as the
// first cable is cut with sparks.
#include "tests/content/minigames/TurnOffElectricity/TurnOffElectricityContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class TurnOffElectricityPicture : public TurnOffElectricityContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        TurnOffElectricityContentFixture::TearDown();
    }
    // The play runs headless; the offscreen renderer starts for the picture,
    // and one frame lets the camera fit the new shape.
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        Frame();
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/TurnOffElectricity/golden", name));
        engine::Renderer::Shutdown();
    }
};

TEST_F(TurnOffElectricityPicture, TheTabletWithAWrongPairFlashingRed) {
    Start();
    ASSERT_TRUE(WaitForTablet());
    Seconds(1.5); // past the hint
    Tap(TileShowing(1));
    Tap(TileShowing(4));
    // The end of the first leg of the flash: both placed tiles at their reddest.
    Seconds(0.45 - 2 * Dt);
    ExpectPicture("TabletWrongPair", 360, 780);
}

TEST_F(TurnOffElectricityPicture, TheCableViewAsTheFirstCableIsCut) {
    Start();
    ASSERT_TRUE(WaitForTablet());
    ASSERT_TRUE(Play([&] { return Score > 0; }));
    Seconds(0.45);
    ExpectPicture("CableViewSparks", 360, 640);
}

} // namespace
} // namespace heist::testing
