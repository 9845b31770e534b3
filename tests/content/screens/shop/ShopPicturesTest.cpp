// The shop as a player sees it on a tall phone: a fresh heaven room with its
// row of cards, the hell room after two purchases, the heaven room through
// its camera with the chest and its timer, and the entry buttons over a level.
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "screens/shop/ShopGates.h"
#include "screens/shop/ShopMetaButtonsController.h"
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
    // Buys the card and lands the camera's flight at once, as a tap does.
    void BuyAndShow(int number) {
        TapBuy(number);
        H.Frames(2);
        Side->_shopMetaCamera->OnObjectSelected({});
        ASSERT_TRUE(H.StepUntil([&] { return Side->SequencedCards().empty(); }, 4.0));
    }
};

TEST_F(ShopPictures, AFreshHeavenRoomWithItsCards) {
    BootAndOpen(true);
    H.Seconds(4.0); // the transition, the first card's flip and the welcome are over
    Expect("heaven_fresh");
}

TEST_F(ShopPictures, AFreshInstallIsWelcomedToTheHellRoom) {
    BootAndOpen(false);
    H.Seconds(2.0); // the welcome has popped up and holds; the transition is over
    ASSERT_TRUE(Side->_canvas->_welcomeScreen->IsShown());
    Expect("hell_welcome");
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

TEST_F(ShopPictures, TheHeavenRoomThroughItsCameraWithTheChestAndTimer) {
    engine::Store::SetInt(std::string(ShopItemsData::HEAVENOPENEDBEFOREKEY), 1);
    BootAndOpen(true);
    H.Seconds(3.0);
    ASSERT_TRUE(Side->_chest->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(Side->_chest->_chestTimerBehaviour->text->Text, "04:56");
    Expect("heaven_room_chest");
}

TEST_F(ShopPictures, TheEntryButtonsOverALevel) {
    ShopMeta::ShopGates::Scoped gates(true, true);
    UsePlaceholderRoad();
    H.Boot();
    Shop()->Initialize();
    Shop()->_shopMetaButtonsController->ShowShopButtons(true);
    H.Seconds(1.2); // the first-time pop is over; the highlights still show
    Expect("entry_buttons");
}

} // namespace
} // namespace heist::testing
