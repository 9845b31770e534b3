// The two rewarded-item popups over the booted main scene: time stopped and
// the HUD's extras hidden while shown, the item statuses after a paid
// video, each outcome of the video, no thanks and its analytics before and
// after the closing animation, and the two checks.
#include "ads/QG_AdUtility.h"
#include "content/screens/RewardFeatureContent.h"
#include "engine/time/Time.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/Popups/RewardedPopupBase.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <string>

namespace heist::testing {
namespace {

using Managers::ItemStatus;
using Managers::MiniGameTypes;
using UI::Popups::RewardedPopupBase;

// Shows the regular and the mystery rewarded popup over a running level and follows each way out
// of them: a paid video, an unpaid or missing one, and no thanks. Showing the popup stops game
// time and hides the HUD extras, and both come back only after its closing animation. The item
// statuses live in the shared RewardedObjectManager, so each test sets those it relies on before
// asking the popup. Videos come from a simulated network that has to be scripted and loaded before
// the button is pressed.
constexpr MiniGameTypes Kind = MiniGameTypes::CollectUnnoticed;

// The bool parameter picks the variant, true for mystery and false for regular, and each TEST_P
// here runs once with each.
class RewardedPopups : public ScreensTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        H.Boot();
        Popup = content::screens::BuildRewardedPopup(UI().GetGameObject(), GetParam());
    }
    // The popup sets the global time scale to 0, and a test that ends with it still showing would
    // leave later tests frozen.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    static Managers::RewardedObjectManager& Items() { return *GameManager::RewardedObjectManager(); }
    bool WaitForVideo() {
        // The next video loads some seconds after the last show.
        return H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 20.0);
    }
    // The analytics event's index among all sent, -1 when not sent.
    int SentAt(const std::string& name) {
        auto events = H.AnalyticsEvents();
        // Searches from the end, so it finds the latest event of that name. The decrement sits in
        // the condition because size_t cannot go below 0.
        for (size_t i = events.size(); i-- > 0;)
            if (events[i].Name == name) return int(i);
        return -1;
    }
    std::string Field(const std::string& event, const std::string& key) {
        auto events = H.AnalyticsEventsNamed(event);
        // Returns a marker instead of an empty text, so a failed comparison shows whether the
        // event or just its field was missing.
        if (events.empty()) return "<not sent>";
        for (auto& [k, v] : H.Fields(events.back()))
            if (k == key) return v;
        return "<no " + key + ">";
    }
    // The variant's name in placements and in the ScreenName field; the regular popup goes by
    // Sashimi there, not by Regular.
    std::string TypeName() const { return GetParam() ? "Mystery" : "Sashimi"; }

    RewardedPopupBase* Popup = nullptr;
};

TEST_P(RewardedPopups, APaidVideoSelectsTheBonusItemAndTheGameGoesOnOnceTheAnimationEnds) {
    // Item 2 is the bonus item on offer. The paid video turns Selected, Unlock, Lock into Unlock,
    // Unlock, Selected: the old selection is given up but stays unlocked.
    Items().SetItemData(Kind, 0, ItemStatus::Selected);
    Items().SetItemData(Kind, 1, ItemStatus::Unlock);
    Items().SetItemData(Kind, 2, ItemStatus::Lock);
    // The answer is scripted before waiting for the video, so that the show started below ends as
    // watched to the end.
    ASSERT_TRUE(H.ScriptRewardedShows({"watch"}));
    ASSERT_TRUE(WaitForVideo());
    EXPECT_TRUE(Popup->CheckFrontMicroGameCanBeOpened(Kind));
    Popup->ShowPopup(Kind);
    EXPECT_EQ(Popup->Placement(), "CollectUnnoticed" + TypeName());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(Popup->GetGameObject()));
    EXPECT_FALSE(Shown(Hud()._hideableObjects));
    H.Seconds(0.6);
    Popup->_rewardedButton->Press();
    EXPECT_FALSE(Popup->_rewardedButton->Enabled()) << "while the video plays";
    // The item is granted before the popup closes, so this waits for the status and not for the
    // popup. A timeout shows up in the checks that follow.
    H.StepUntil([&] { return Items().GetItemData(Kind, 2) == ItemStatus::Selected; }, 4.0);
    EXPECT_EQ(Items().GetItemData(Kind, 0), ItemStatus::Unlock);
    EXPECT_EQ(Items().GetItemData(Kind, 1), ItemStatus::Unlock);
    EXPECT_EQ(Items().GetItemData(Kind, 2), ItemStatus::Selected);
    EXPECT_FALSE(Popup->CheckFrontMicroGameCanBeOpened(Kind)) << "the item is no longer offered";
    EXPECT_TRUE(Popup->IsShowing()) << "the reveal plays first";
    H.StepUntil([&] { return !Popup->IsShowing(); }, 3.0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown(Hud()._hideableObjects));
    EXPECT_EQ(Field(GetParam() ? "UI_Button_Rewarded_GiftBox" : "UI_Button_Rewarded_ItemPop", "LevelIndex"),
              "1");
    EXPECT_EQ(Field("GD_LevelComplete", "ScreenName"), TypeName());
}

TEST_P(RewardedPopups, AnUnpaidVideoOrNoneGrantsNothingAndTheButtonsComeBack) {
    for (const char* answer : {"close", "fail", "none"}) {
        SCOPED_TRACE(answer);
        // Sets the lock again for each answer, so one pass cannot hide a grant made in another.
        Items().SetItemData(Kind, 2, ItemStatus::Lock);
        if (std::string(answer) == "none") {
            // A fill rate of 0 stops new videos from loading, and Withdraw takes away the one
            // already loaded. This case comes last because the rate is not raised again within the
            // test.
            sdk::mediation::SimulatedNetwork::SetFillRate(0);
            sdk::mediation::SimulatedNetwork::Withdraw(sdk::mediation::AdFormat::Rewarded,
                                                       H.RewardedUnitId());
        } else {
            ASSERT_TRUE(H.ScriptRewardedShows({answer}));
            ASSERT_TRUE(WaitForVideo());
        }
        Popup->ShowPopup(Kind);
        H.Seconds(0.6);
        Popup->_rewardedButton->Press();
        // Covers the full length of a video and a second more, so that a late grant would be seen
        // as well.
        H.Seconds(GameHarness::RewardedSeconds + 1.0);
        EXPECT_EQ(Items().GetItemData(Kind, 2), ItemStatus::Lock);
        EXPECT_TRUE(Popup->IsShowing());
        EXPECT_TRUE(Popup->_rewardedButton->Enabled() && Popup->_noThanksButton->Enabled());
        // Closes the popup, so that the next answer starts from a hidden one.
        Popup->_noThanksButton->Press();
        H.StepUntil([&] { return !Popup->IsShowing(); }, 3.0);
    }
}

TEST_P(RewardedPopups, NoThanksSendsItsEventBeforeTheClosingAndTheScreenNameAfterIt) {
    Popup->ShowPopup(Kind);
    H.Seconds(0.6);
    // The event may have been sent already, so its latest position is kept and compared, rather
    // than expecting -1.
    int before = SentAt("GD_LevelComplete");
    Popup->_noThanksButton->Press();
    std::string noThanks = GetParam() ? "UI_Button_GiftBox_NoThanks" : "UI_Button_ItemPop_NoThanks";
    EXPECT_GE(SentAt(noThanks), 0);
    EXPECT_EQ(SentAt("GD_LevelComplete"), before) << "not before the animation ends";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    // Game time is still stopped, yet the closing animation has to finish, so it must run on
    // unscaled time.
    H.StepUntil([&] { return !Popup->IsShowing(); }, 3.0);
    // Positions in the sent list give the order: the level-complete event has to stand after the
    // no-thanks event.
    EXPECT_GT(SentAt("GD_LevelComplete"), SentAt(noThanks));
    EXPECT_EQ(Field("GD_LevelComplete", "ScreenName"), TypeName());
    EXPECT_EQ(Field("GD_LevelComplete", "LevelNumber"), "1");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(Popup->GetGameObject()));
}

TEST_P(RewardedPopups, TheEndCheckIsAlwaysFalseAndTheFrontCheckWantsALockedItemAndNoRateUs) {
    // Goes through each minigame type, as the end check must refuse whatever the kind.
    for (int kind = 0; kind < Managers::MiniGameTypeCount; ++kind)
        EXPECT_FALSE(Popup->CheckEndMicroGameCanBeOpened(MiniGameTypes(kind)));
    Items().SetItemData(Kind, 2, ItemStatus::Lock);
    EXPECT_TRUE(Popup->CheckFrontMicroGameCanBeOpened(Kind));
    // The item is still locked, so the open rate-us overlay is the sole reason for the refusal.
    UI().OpenOverlay(OverlayTypes::AndroidRateUsOverlayUI);
    EXPECT_FALSE(Popup->CheckFrontMicroGameCanBeOpened(Kind));
    UI().CloseOverlay(OverlayTypes::AndroidRateUsOverlayUI);
    // With the overlay closed again, only the status differs from the accepted case: an item
    // already unlocked is not offered.
    Items().SetItemData(Kind, 2, ItemStatus::Unlock);
    EXPECT_FALSE(Popup->CheckFrontMicroGameCanBeOpened(Kind));
}

// Bool supplies false and true; the name function turns them into Regular and Mystery in the test
// names.
INSTANTIATE_TEST_SUITE_P(Variants, RewardedPopups, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Mystery" : "Regular"); });

} // namespace
} // namespace heist::testing
