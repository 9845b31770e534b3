// The shop rooms as a player sees them on a tall phone: a fresh heaven room
// with its row of cards, and the hell room after two purchases.
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/content/screens/shop/ShopTestSupport.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class ShopPictures : public ShopFixture {
protected:
    void SetUp() override {
        engine::Render::ResetSettings();
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
        if (!started.Ok)
            HEIST_SKIP_OR_FAIL_IN_CI("picture test skipped, EGL offscreen did not start: " << started.Error);
        engine::Screen::SetResolution(360, 780, false);
    }
    void TearDown() override {
        if (engine::Renderer::IsInitialized()) engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
    }
    void Expect(const std::string& name) {
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(
            MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/screens/shop/golden", name));
    }
    // Buys the card and plays the camera's part: its flight ends at once.
    void BuyAndShow(int number) {
        TapBuy(number);
        H.Frames(2);
        Side->OnSequenceCompleted();
        ASSERT_TRUE(H.StepUntil([&] { return Side->SequencedCards().empty(); }, 4.0));
    }
};

TEST_F(ShopPictures, AFreshHeavenRoomWithItsCards) {
    BootAndOpen(true);
    H.Seconds(3.0); // the transition and the first card's flip are over
    Expect("heaven_fresh");
}

TEST_F(ShopPictures, TheHellRoomAfterTwoPurchases) {
    BootAndOpen(false, 500);
    H.Seconds(1.0);
    BuyAndShow(1);
    BuyAndShow(2);
    H.Seconds(2.5);
    EXPECT_EQ(Digits(Side->CardStates()), "221000");
    Expect("hell_two_bought");
}

} // namespace
} // namespace heist::testing
