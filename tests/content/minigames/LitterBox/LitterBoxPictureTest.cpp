// What a player sees, rendered offscreen and compared with the stored
// picture a person has looked at: the scoop tilted over the box with lumps
// on its tray, on a 9:19.5 phone.
#include "tests/content/minigames/LitterBox/LitterBoxContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class LitterBoxPicture : public LitterBoxContentFixture {
public:
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        LitterBoxContentFixture::TearDown();
    }
};

TEST_F(LitterBoxPicture, TiltedWithLumpsOnTheScoop) {
    Start();
    auto riding = [&] {
        auto tray = Scoop()->PoopScoop->GetTransform()->Position();
        for (auto& lump : Game()->_sands) {
            auto p = lump->GetTransform()->Position();
            if (std::fabs(p.x - tray.x) < LBC::TrayHalf && std::fabs(p.z - tray.z) < LBC::TrayHalf &&
                p.y > tray.y + LBC::LumpRadius && std::fabs(Scoop()->CurrentEulerAngles().x) > 8.0f)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(PlayUntil(riding, 30.0));
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/LitterBox/golden",
                              "TiltedWithLumps"));
}

} // namespace
} // namespace heist::testing
