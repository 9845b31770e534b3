// A shop side over the running level: opening and closing around the
// minigame, the runner's overlays and render look, and the saved cards
// across a restart.
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "screens/Managers/UIManager.h"
#include "tests/content/screens/shop/ShopTestSupport.h"

namespace heist::testing {
namespace {

using Managers::UIManager;
using ShopMeta::ShopMetaManager;
using State = ShopMeta::UICardState;

// Looked up afresh on each call, and null both when no minigame is running and when the running
// one has no camera. Callers that go on to use the object must have a booted level first.
engine::GameObject* MiniGameCameraObject() {
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    return mg && mg->MiniGameCamera() ? mg->MiniGameCamera()->GetGameObject() : nullptr;
}

using ShopSide = ShopFixture;

// Opening has two stages. The call itself stops time and starts the transform sync, while the
// side, the camera switch and the event come between 0.4 and 0.6 s later. The time scale is
// already 0 during that wait, so the wait cannot be counted in scaled time.
TEST_F(ShopSide, AFreshHeavenSideOpensOverAStoppedGameWithItsFirstCardFree) {
    UsePlaceholderRoad();
    H.Boot();
    int opened = 0;
    ShopMeta::ShopMetaMinigame* openedSide = nullptr;
    auto s = ShopMetaManager::ShopOpened.Attach([&](ShopMeta::ShopMetaMinigame* side) {
        ++opened;
        openedSide = side;
    });
    Shop()->Initialize();
    Shop()->OpenShopMeta(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shop()->IsSyncingTransforms());
    H.Seconds(0.4);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(SideOf(true)->GetGameObject()->ActiveSelf());
    H.Seconds(0.2);
    // Detached before the assertion below: a failing ASSERT returns from the test at once, and the
    // handler holds references to this test's locals.
    ShopMetaManager::ShopOpened.Detach(s);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(openedSide, SideOf(true));
    EXPECT_TRUE(SideOf(true)->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(SideOf(false)->GetGameObject()->ActiveSelf());
    ASSERT_NE(MiniGameCameraObject(), nullptr);
    EXPECT_FALSE(MiniGameCameraObject()->ActiveSelf());
    // One digit per card, the state's integer value: the first of the six cards is in state 1 and
    // the other five are in state 0.
    EXPECT_EQ(Digits(SideOf(true)->CardStates()), "100000");
    auto* first = SideOf(true)->_cards[0].Get();
    EXPECT_TRUE(first->_priceButton->ActiveSelf());
    EXPECT_EQ(first->_priceText->GetText(), "Free!");
    for (size_t i = 1; i < SideOf(true)->_cards.size(); ++i)
        EXPECT_TRUE(SideOf(true)->_cards[i]->_lockedButton->ActiveSelf()) << i;
    // The runner applied the room's look.
    EXPECT_EQ(engine::RenderSettings::AmbientMode, engine::AmbientMode::Flat);
    EXPECT_EQ(engine::RenderSettings::AmbientLight, SideOf(true)->AmbientColor());
    // Opening is not saved: nothing was bought.
    EXPECT_FALSE(engine::Store::HasKey(ShopItemsData::HEAVENUICARDSTATESKEY));
}

// The two ignored calls hit different phases: one comes before the 0.5 s opening is over, the
// other when the side already stands open. The 0.6 s after each gives a wrongly accepted opening
// time to show itself.
TEST_F(ShopSide, AnotherOpeningWhileASideIsOpenOrOpeningIsIgnored) {
    UsePlaceholderRoad();
    H.Boot();
    int opened = 0;
    auto s = ShopMetaManager::ShopOpened.Attach([&](ShopMeta::ShopMetaMinigame*) { ++opened; });
    Shop()->OpenShopMeta(true);
    Shop()->OpenShopMeta(false); // still opening
    H.Seconds(0.6);
    Shop()->OpenShopMeta(false); // open
    H.Seconds(0.6);
    ShopMetaManager::ShopOpened.Detach(s);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Shop()->CurrentSide(), SideOf(true));
    EXPECT_FALSE(SideOf(false)->GetGameObject()->ActiveSelf());
    // One close brings the game back for good.
    Shop()->CloseShopMeta();
    // Long enough for an opening that had been queued instead of dropped to appear and stop time
    // again.
    H.Seconds(0.6);
    EXPECT_EQ(Shop()->CurrentPhase(), ShopMetaManager::Phase::Closed);
    EXPECT_FALSE(Shop()->IsSyncingTransforms());
    EXPECT_FALSE(SideOf(true)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Closing splits the same way as opening: time and transform sync change inside the call, while
// the side, the minigame camera and the event hold until between 0.4 and 0.6 s.
TEST_F(ShopSide, ClosingRestoresTimeAtOnceAndTheMinigameHalfASecondLater) {
    BootAndOpen(true);
    int closed = 0;
    auto s = ShopMetaManager::ShopClosed.Attach([&] { ++closed; });
    Shop()->CloseShopMeta();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shop()->IsSyncingTransforms());
    H.Seconds(0.4);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(MiniGameCameraObject()->ActiveSelf());
    EXPECT_TRUE(Side->GetGameObject()->ActiveSelf());
    H.Seconds(0.2);
    ShopMetaManager::ShopClosed.Detach(s);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(MiniGameCameraObject()->ActiveSelf());
    EXPECT_FALSE(Side->GetGameObject()->ActiveSelf());
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    // The expected colour depends on the level: white when it is lit from its skybox, otherwise
    // the ambient colour held by its minigame manager.
    EXPECT_EQ(engine::RenderSettings::AmbientLight,
              mg->UseSkyBoxAsEnvironmentLightingSource() ? engine::Color(1, 1, 1, 1) : mg->AmbientColor());
}

TEST_F(ShopSide, TheRunnerHidesTheLevelsOverlaysAndReopensThemAfterTheShop) {
    UsePlaceholderRoad();
    H.Boot();
    auto* ui = GameManager::UIManager();
    ui->OpenOverlay(UIManager::OverlayTypes::TutorialHandOverlayUI);
    H.Frames(2);
    // A precondition: without an overlay really open, the check that the shop hides it would pass
    // for nothing.
    ASSERT_TRUE(UIManager::IsOverlayOpen(UIManager::OverlayTypes::TutorialHandOverlayUI));
    Shop()->OpenShopMeta(false);
    H.Seconds(0.6);
    EXPECT_FALSE(UIManager::IsOverlayOpen(UIManager::OverlayTypes::TutorialHandOverlayUI));
    Shop()->CloseShopMeta();
    H.Seconds(0.6);
    EXPECT_TRUE(UIManager::IsOverlayOpen(UIManager::OverlayTypes::TutorialHandOverlayUI));
    EXPECT_TRUE(Managers::MiniGameSystemManager::Instance()->ToBeClosedOverlays().empty());
}

// A plain TEST, because the fixture owns one harness for its whole life and a restart needs two,
// the first gone before the second is built. The shared pointer carries the store from one to the
// other.
TEST(ShopRestart, ASecondRunOpensWithTheCardsStillBought) {
    std::shared_ptr<engine::MemoryStore> disk;
    {
        GameHarness first;
        UsePlaceholderRoad();
        first.Boot();
        Shop()->OpenShopMeta(true);
        first.Seconds(0.6);
        // The first card is free, so no money is saved beforehand. Buying it turns 1 into 2 and
        // moves the next card from 0 to 1, so 100000 becomes 210000.
        SideOf(true)->_cards[0]->_moneyButton->Press();
        first.Frames(2);
        EXPECT_EQ(SavedDigits(true), "210000");
        disk = first.Disk();
    }
    GameHarness second(disk);
    UsePlaceholderRoad();
    second.Boot();
    Shop()->OpenShopMeta(true);
    second.Seconds(0.6);
    // Read from the cards, not from the store, so this shows that the saved digits were loaded
    // into the row.
    EXPECT_EQ(Digits(SideOf(true)->CardStates()), "210000");
    // The hell side kept its own default.
    EXPECT_EQ(SavedDigits(false), "1");
}

TEST_F(ShopSide, ASavedListLongerThanTheRowIsDroppedAtTheNextSave) {
    // Ten digits for a row of six: the first six, 100000, reach the cards and the trailing 3333
    // has no card to go to.
    BootAndOpen(true, 0, "1000003333");
    EXPECT_EQ(Digits(Side->CardStates()), "100000");
    TapBuy(1);
    H.Frames(2);
    // The save is written from the row, so it has six digits again and the tail is gone.
    EXPECT_EQ(SavedDigits(true), "210000");
}

} // namespace
} // namespace heist::testing
