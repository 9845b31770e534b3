// Buying on a shop side as a player does: with money, too little money, a
// free card, the epic upgrade for a video under each outcome, and what a
// purchase sets off, in its order.
#include "ads/QG_AdUtility.h"
#include "game/Managers/GameDataManager.h"
#include "screens/Managers/UIManager.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/content/screens/shop/ShopTestSupport.h"

namespace heist::testing {
namespace {

using Managers::GameDataManager;
using ShopMeta::ShopMetaMinigame;
using State = ShopMeta::UICardState;
using sdk::mediation::AdFormat;
using sdk::mediation::SimulatedNetwork;

using ShopPurchase = ShopFixture;

// What the rest of the purchase had done when the money was taken.
struct AtDeduction {
    // Each raise overwrites the other fields, so they describe a single purchase only while this
    // is 1.
    int Count = 0;
    bool Primary = false;
    // Starts at -1 because 0 is a real price, that of the free card; an event that never came
    // cannot pass for a free purchase.
    int Price = -1;
    std::string Saved;
    // Names logged between the start of the test's window and the raise, so the order of analytics
    // and deduction can be checked.
    std::vector<std::string> EventsBefore;
    int ScoreBefore = -1;
};

// Takes a snapshot inside ShopBoughtItem to split the purchase in two: what the handler sees was
// done before the event, what the test reads later may have come after it. No frame runs between
// the tap and the checks on the snapshot, so that part of the pipeline has to finish within the
// tap.
TEST_F(ShopPurchase, AFreeCardRunsThePipelineInOrder) {
    PlayLevelAs("Ca", 11);
    BootAndOpen(true, 500);
    // Marks the end of the log so far, which keeps the events of booting and opening out of the
    // comparison.
    size_t from = GameHarness::AnalyticsEvents().size();
    AtDeduction at;
    auto bought = ShopMetaMinigame::ShopBoughtItem.Attach([&](bool primary, int price) {
        ++at.Count;
        at.Primary = primary;
        at.Price = price;
        at.Saved = SavedDigits(true);
        at.EventsBefore = EventNamesFrom(from);
        at.ScoreBefore = GameDataManager::Score();
    });
    std::vector<ShopMeta::AnimationSequence> flights;
    auto flight = ShopMetaMinigame::NewSequenceReceived.Attach(
        [&](ShopMeta::AnimationSequence s) { flights.push_back(s); });
    TapBuy(1);
    // The events are static and outlive the test, while the handlers capture its locals by
    // reference, so both are detached as soon as the tap is done.
    ShopMetaMinigame::ShopBoughtItem.Detach(bought);
    ShopMetaMinigame::NewSequenceReceived.Detach(flight);

    ASSERT_EQ(at.Count, 1);
    EXPECT_TRUE(at.Primary);
    EXPECT_EQ(at.Price, 0);
    // The unlock pass and the save come first: card 2 needs one bought Tier1 card.
    EXPECT_EQ(at.Saved, "210000");
    // Each shop event is followed by its GD_EventComplete, and the funnel event comes after the
    // pair it belongs to. All four are logged before ShopBoughtItem is raised.
    EXPECT_EQ(at.EventsBefore, (std::vector<std::string>{"UI_Button_Meta_Buy", "GD_EventComplete",
                                                         "UI_Button_Meta_Funnel", "GD_EventComplete"}));
    EXPECT_EQ(at.ScoreBefore, 500);
    EXPECT_EQ(GameDataManager::Score(), 500);
    auto buy = GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Buy");
    ASSERT_EQ(buy.size(), 1u);
    // The level was played as index 11 and is reported counted from 1, hence 12.
    EXPECT_EQ(Field(buy[0], "LevelIndex_LevelTag"), "12 Ca");
    EXPECT_EQ(Field(buy[0], "IsHeaven"), "1");
    EXPECT_EQ(Field(buy[0], "ItemNo_CurrentMoney"), "1 500");
    auto funnel = GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Funnel");
    ASSERT_EQ(funnel.size(), 1u);
    EXPECT_EQ(Field(funnel[0], "EventName_IsHeaven"), "UI_Button_Meta_Buy 1");
    EXPECT_EQ(Field(funnel[0], "ItemNo_CurrentMoney"), "1 500");
    // The camera is sent to the bought card's item.
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].GoToPosition, Card(1)->AnimationSequence.GoToPosition);
    // The flip shows the upgrade offer; the unlocked card its price.
    H.Seconds(0.5);
    EXPECT_EQ(Card(1)->UICardState, State::Rewarded);
    EXPECT_TRUE(Card(1)->_rewardedButton->ActiveSelf());
    EXPECT_TRUE(Card(2)->_priceButton->ActiveSelf());
    EXPECT_EQ(Card(2)->_priceText->GetText(), std::to_string(Card(2)->_price));
}

// The save "21" means card 1 is bought and card 2 is open for sale. Hell spends the secondary
// score, so the primary one has to stay at 0.
TEST_F(ShopPurchase, EnoughMoneyBuysAndDeductsTheSidesOwnMoney) {
    BootAndOpen(false, 500, "21");
    int price = Card(2)->_price;
    // With a price of 0 the deduction checks below would hold even if nothing had been deducted.
    ASSERT_GT(price, 0);
    int change = 0;
    auto s = GameDataManager::RealSecondaryScoreUpdated.Attach(
        [&](int amount, bool, Managers::GameDataManager::FeedbackType) { change = amount; });
    TapBuy(2);
    GameDataManager::RealSecondaryScoreUpdated.Detach(s);
    EXPECT_EQ(Card(2)->UICardState, State::Rewarded);
    EXPECT_EQ(GameDataManager::SecondaryScore(), 500 - price);
    EXPECT_EQ(GameDataManager::Score(), 0);
    EXPECT_EQ(change, -price);
    // Two Tier1 cards bought: the third opens.
    EXPECT_EQ(SavedDigits(false), "221000");
    auto buy = GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Buy");
    ASSERT_EQ(buy.size(), 1u);
    EXPECT_EQ(Field(buy[0], "IsHeaven"), "0");
    // The money is the balance before the price was taken: 500 here, although the score already
    // reads 500 - price.
    EXPECT_EQ(Field(buy[0], "ItemNo_CurrentMoney"), "2 500");
}

TEST_F(ShopPurchase, TooLittleMoneyWarnsAndChangesNothing) {
    BootAndOpen(true, 50, "21");
    // Prices are authored content. Should this one drop to 50 or less, the test stops here instead
    // of failing on a purchase that was rightly allowed.
    ASSERT_GT(Card(2)->_price, 50);
    int bought = 0;
    auto s = ShopMetaMinigame::ShopBoughtItem.Attach([&](bool, int) { ++bought; });
    TapBuy(2);
    ShopMetaMinigame::ShopBoughtItem.Detach(s);
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(Card(2)->UICardState, State::Unlocked);
    EXPECT_EQ(GameManager::UIManager()->LastFeedbackText(), "Not enough money!");
    EXPECT_EQ(GameDataManager::Score(), 50);
    // A purchase writes all six digits, so the short "21" still being there shows that the save
    // was not rewritten.
    EXPECT_EQ(SavedDigits(true), "21");
    EXPECT_TRUE(GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Buy").empty());
}

// Buying card 2 also opens card 3, which is why the second tap can follow a frame later. A card
// stays in the queue while its item is being shown and leaves when that item's animation ends, and
// only then is the next flight sent.
TEST_F(ShopPurchase, TwoQuickPurchasesAreShownInTurn) {
    BootAndOpen(true, 1000, "21");
    std::vector<ShopMeta::AnimationSequence> flights;
    auto s = ShopMetaMinigame::NewSequenceReceived.Attach(
        [&](ShopMeta::AnimationSequence seq) { flights.push_back(seq); });
    TapBuy(2);
    H.Frames(1);
    TapBuy(3);
    // Both purchases are in the queue, the one being shown included.
    EXPECT_EQ(Side->SequencedCards().size(), 2u);
    ASSERT_EQ(flights.size(), 1u); // the second waits for the first
    EXPECT_EQ(flights[0].GoToPosition, Card(2)->AnimationSequence.GoToPosition);
    Side->_shopMetaCamera->OnObjectSelected({}); // a tap lands the flight at item 2
    H.Seconds(0.3);
    EXPECT_EQ(flights.size(), 1u); // item 2 is still evolving
    EXPECT_TRUE(H.StepUntil([&] { return flights.size() == 2; }, 3.0));
    EXPECT_EQ(flights[1].GoToPosition, Card(3)->AnimationSequence.GoToPosition);
    // Card 2 left the queue before the second flight went out, so only card 3 remains.
    EXPECT_EQ(Side->SequencedCards().size(), 1u);
    Side->_shopMetaCamera->OnObjectSelected({});
    EXPECT_TRUE(H.StepUntil([&] { return Side->SequencedCards().empty(); }, 3.0));
    ShopMetaMinigame::NewSequenceReceived.Detach(s);
    EXPECT_EQ(flights.size(), 2u);
    // Items are indexed from 0, so this is the item of card 2.
    EXPECT_EQ(Side->_items[1]->State(), ShopMeta::ObjectState::Opened);
}

// Leaves the room while item 1 is animating, comes back and buys card 2 while item 1 replays. The
// end of that replay must not take card 2 off the queue, since the queue belongs to the current
// visit's purchases.
TEST_F(ShopPurchase, AnItemStillEvolvingAsTheRoomClosesLeavesTheNextVisitsQueueAlone) {
    BootAndOpen(true, 1000);
    TapBuy(1);
    Side->_shopMetaCamera->OnObjectSelected({}); // the flight lands: item 1 starts its animation
    H.Frames(2);
    Shop()->CloseShopMeta();
    H.Seconds(0.6);
    Shop()->OpenShopMeta(true);
    // The room is open; item 2 has shown its purchasable look, item 1 still replays its own.
    H.Seconds(1.2);
    ASSERT_EQ(Card(2)->UICardState, State::Unlocked);
    TapBuy(2);
    // One entry, not two: card 1 from the first visit is no longer queued.
    ASSERT_EQ(Side->SequencedCards().size(), 1u);
    // Item 1's replay ends during the camera's flight, and item 2 evolves
    // after it: card 2 stays at the head until its own animation ends.
    H.Seconds(1.0);
    ASSERT_EQ(Side->SequencedCards().size(), 1u);
    // The size alone would not tell whose entry is left, so the head is compared as well.
    EXPECT_EQ(Side->SequencedCards().front().Get(), Card(2));
}

// Card 1 starts as bought, so a tap on it asks for the epic upgrade. The second click comes while
// the first video is still awaited and has to be ignored.
TEST_F(ShopPurchase, ASecondTapWhileTheVideoPlaysShowsNoSecondVideo) {
    BootAndOpen(true, 0, "2");
    H.Seconds(1.5);
    // Two answers are scripted so that a wrongly shown second video would also be watched and
    // raise the counts below.
    ASSERT_TRUE(H.ScriptRewardedShows({"watch", "watch"}));
    int bought = 0;
    auto s = ShopMetaMinigame::ShopBoughtItem.Attach([&](bool, int) { ++bought; });
    TapBuy(1);
    Card(1)->OnBuyClicked();
    H.Seconds(2.5);
    ShopMetaMinigame::ShopBoughtItem.Detach(s);
    EXPECT_EQ(SimulatedNetwork::ShowCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Rewarded_Buy").size(), 1u);
    EXPECT_EQ(Card(1)->UICardState, State::Complete);
}

// ---- The epic upgrade for a video ----

enum class Outcome { Watch, Close, Fail, OtherPlacement, NoVideo };

// One row of the upgrade table: what happens to the video, and the state and message the card must
// end with.
struct UpgradeCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* Name;
    Outcome Given;
    State After;
    // Null means the message is not checked, not that none was shown.
    const char* Feedback;
};

// GoogleTest finds this by the argument's namespace and prints the row's name in failures, instead
// of the struct's raw bytes.
void PrintTo(const UpgradeCase& c, std::ostream* os) {
    *os << c.Name;
}

// The fixture already is a test class, so only the parameter interface is added to it.
class ShopUpgrade : public ShopFixture, public ::testing::WithParamInterface<UpgradeCase> {};

// Every row starts from a bought card 1 and a loaded video, taps for the upgrade in its own way,
// then goes through the same checks. Only the watched video may change the state, the save and the
// purchase event.
TEST_P(ShopUpgrade, OnlyItsOwnRewardMakesTheCardEpic) {
    const auto& c = GetParam();
    BootAndOpen(true, 0, "2");
    H.Seconds(1.5); // the first video has loaded (the room runs on real time)
    ASSERT_TRUE(QG_AdUtility::HasRewardedVideo());
    size_t from = GameHarness::AnalyticsEvents().size();
    std::vector<std::pair<bool, int>> bought;
    auto s = ShopMetaMinigame::ShopBoughtItem.Attach([&](bool p, int price) {
        bought.push_back({p, price});
    });
    // Others may listen to this event too, so the count after the video is compared with this one
    // and not with 0.
    int listeners = QG_AdUtility::OnRewardedAdWatched.SubscriberCount();
    switch (c.Given) {
    case Outcome::Watch:
    case Outcome::Close:
    case Outcome::Fail: {
        // Indexed by the enum's value, so Watch, Close and Fail must stay the first three outcomes
        // in this order: Fail is 2 and picks "fail".
        const char* answers[] = {"watch", "close", "fail"};
        ASSERT_TRUE(H.ScriptRewardedShows({answers[int(c.Given)]}));
        TapBuy(1);
        EXPECT_TRUE(Card(1)->IsWaitingForVideo());
        break;
    }
    case Outcome::OtherPlacement:
        // The card's own video is scripted to close without a reward, so the reward raised by hand
        // for a hell card is the only one sent while this card waits.
        ASSERT_TRUE(H.ScriptRewardedShows({"close"}));
        TapBuy(1);
        QG_AdUtility::OnRewardedAdWatched.Raise("unit", "ShopMetaUnlockEpicHellCard1",
                                                Tesselark::Quillgate::AdResult::REWARD);
        EXPECT_EQ(Card(1)->UICardState, State::Rewarded);
        EXPECT_TRUE(Card(1)->IsWaitingForVideo());
        break;
    case Outcome::NoVideo:
        // The fill rate drops first, so that no new video takes the place of the withdrawn one
        // before the tap.
        SimulatedNetwork::SetFillRate(0);
        SimulatedNetwork::Withdraw(AdFormat::Rewarded, GameHarness::RewardedUnitId());
        TapBuy(1);
        break;
    }
    H.Seconds(2.5);
    ShopMetaMinigame::ShopBoughtItem.Detach(s);
    EXPECT_EQ(Card(1)->UICardState, c.After);
    EXPECT_FALSE(Card(1)->IsWaitingForVideo());
    // Heard once at most: the handler is gone again.
    EXPECT_EQ(QG_AdUtility::OnRewardedAdWatched.SubscriberCount(), listeners);
    if (c.Feedback) {
        EXPECT_EQ(GameManager::UIManager()->LastFeedbackText(), c.Feedback);
    }
    if (c.After == State::Complete) {
        // From "2", card 1 moves to 3 and the unlock pass opens card 2. The upgrade costs a video,
        // so the purchase is raised with price 0.
        EXPECT_EQ(SavedDigits(true), "310000");
        EXPECT_EQ(bought, (std::vector<std::pair<bool, int>>{{true, 0}}));
        // The shop's events and their funnel twins, among whatever else the ad layer sent.
        std::vector<std::string> shop;
        auto events = GameHarness::AnalyticsEvents();
        for (size_t i = from; i < events.size(); ++i) {
            const std::string& n = events[i].Name;
            // GD_EventComplete is sent for other events as well; the name in its EventName field
            // tells whether it belongs to the shop.
            bool twin =
                n == "GD_EventComplete" && Field(events[i], "EventName").rfind("UI_Button_Meta", 0) == 0;
            if (n.rfind("UI_Button_Meta", 0) == 0 || twin) shop.push_back(n);
        }
        // An upgrade is reported twice, first as a rewarded buy and then as an ordinary one, each
        // with its own funnel event.
        EXPECT_EQ(shop, (std::vector<std::string>{"UI_Button_Meta_Rewarded_Buy", "GD_EventComplete",
                                                  "UI_Button_Meta_Funnel", "GD_EventComplete",
                                                  "UI_Button_Meta_Buy", "GD_EventComplete",
                                                  "UI_Button_Meta_Funnel", "GD_EventComplete"}));
        auto rewarded = GameHarness::AnalyticsEventsNamed("UI_Button_Meta_Rewarded_Buy");
        ASSERT_EQ(rewarded.size(), 1u);
        EXPECT_EQ(Field(rewarded[0], "ItemNo"), "1");
    } else {
        EXPECT_TRUE(bought.empty());
        // The save keeps its short form, so an upgrade that fell through wrote nothing.
        EXPECT_EQ(SavedDigits(true), "2");
    }
}

// The generator at the end takes the row's name, giving for example
// Shop/ShopUpgrade.OnlyItsOwnRewardMakesTheCardEpic/Watched.
INSTANTIATE_TEST_SUITE_P(Shop, ShopUpgrade,
                         ::testing::Values(UpgradeCase{"Watched", Outcome::Watch, State::Complete, nullptr},
                                           UpgradeCase{"Closed", Outcome::Close, State::Rewarded, nullptr},
                                           UpgradeCase{"Failed", Outcome::Fail, State::Rewarded, nullptr},
                                           UpgradeCase{"AnotherPlacementIsNotOurs", Outcome::OtherPlacement,
                                                       State::Rewarded, nullptr},
                                           UpgradeCase{"NoVideoReady", Outcome::NoVideo, State::Rewarded,
                                                       "No video available!"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace heist::testing
