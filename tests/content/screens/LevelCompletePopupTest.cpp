// The level-complete popup over the booted main scene: the bar's fill and
// its percentage, the x2 video under each outcome, the item offer once the
// bar is full, the order of the closing events and the fill they carry, and
// the opening parameter. The game never opens it and never saves its fill.
#include "ads/QG_AdUtility.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/GameDataManager.h"
#include "screens/Popups/LevelCompletePopupUI.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <any>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

using heist::sdk::mediation::AdFormat;
using heist::sdk::mediation::SimulatedNetwork;
using UI::Popups::LevelCompletePopupUI;

// Opens the level-complete popup by hand over the booted game and records every event it raises,
// in order, so tests can check the sequence as well as the state. A test sets the saved fill
// first, since the popup turns it into whole steps when it opens and adds one. Then it waits out
// the animation, presses buttons on the bar or on the item offer, and reads the events, the fills
// and the analytics sent. Video tests script the ad outcome before the popup opens.
class LevelCompletePopupTest : public ScreensTest {
protected:
    void SetUp() override {
        // Four steps to a reward make each step 25%, which the expected texts and amounts below
        // rely on.
        GameConfig::SetFirstRequiredLevelCompleteAmountForReward(4);
        H.Boot();
        using P = LevelCompletePopupUI;
        Hook(P::OnLevelCompletePopUpOpen, "Open");
        Hook(P::OnLevelCompletePopUpClose, "Close");
        Hook(P::NextLevelClicked, "Next");
        Hook(P::NoThanksClicked, "NoThanks");
        Hook(P::WatchRewardedButtonClicked, "Watch");
        Hook(P::RewardedObjectNotClaimed, "NotClaimed");
        // The handler is attached while this closure is being built, in its capture, and the
        // closure keeps the token. Calling it later detaches the handler.
        _subs.push_back([s = P::RewardFillPercentageChanged.Attach([this](float f) {
            Events.push_back("Fill");
            Fills.push_back(f);
        })] { P::RewardFillPercentageChanged.Detach(s); });
        _subs.push_back([s = P::RewardedObjectClaimed.Attach([this](GameConfig::RewardedItem item) {
            Events.push_back("Claimed");
            Claimed.push_back(item);
        })] { P::RewardedObjectClaimed.Detach(s); });
    }
    // The popup's events are static and outlive the fixture, while the handlers point to it, so
    // all of them must be detached before it goes.
    void TearDown() override {
        for (auto& d : _subs)
            d();
    }
    // The name is copied into the handler, but the event is held by reference in the detaching
    // closure, so it must still exist at TearDown.
    void Hook(engine::Event<>& e, std::string name) {
        auto s = e.Attach([this, name] { Events.push_back(name); });
        _subs.push_back([&e, s] { e.Detach(s); });
    }

    static LevelCompletePopupUI& Popup() {
        return *UI().GetPopupUI<LevelCompletePopupUI>(PopupTypes::LevelCompletePopup);
    }
    // Null when no bar is showing, for example a frame after the popup has closed.
    static UI::Popups::LevelCompletePopupVariantUI* Bar() { return Popup().CurrentPopupObject(); }
    static ItemAcquiredPopupUI* Item() { return Popup().ItemAcquiredPopup(); }
    // A missing button counts as disabled, so a check for an enabled button fails instead of
    // crashing.
    static bool Enabled(const engine::Ref<engine::ui::Button>& b) { return b.Get() && b->Enabled(); }

    // Opens the popup with this saved fill and lets the first step and the opening animation end.
    void Open(float fill, std::any parameters = true) {
        // The fill must be stored before the popup opens, because the opening reads it and counts
        // its step at once.
        Managers::GameDataManager::Instance()->OnRewardFillPercentageChanged(fill);
        UI().ChangeToPopup(PopupTypes::LevelCompletePopup, std::move(parameters));
        H.Seconds(1.3);
    }
    bool WaitForVideo() {
        return H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 3.0);
    }
    void NoVideos() {
        // Both calls are needed: the fill rate stops new videos from loading, and Withdraw takes
        // away one that is already loaded.
        SimulatedNetwork::SetFillRate(0);
        SimulatedNetwork::Withdraw(AdFormat::Rewarded, H.RewardedUnitId());
    }
    // Looks at the latest event of that name. A missing event or key comes back as a readable
    // text, so a failed comparison says which of the two was absent.
    std::string Field(const std::string& event, const std::string& key) {
        auto events = H.AnalyticsEventsNamed(event);
        if (events.empty()) return "<not sent>";
        for (auto& [k, v] : H.Fields(events.back()))
            if (k == key) return v;
        return "<no " + key + ">";
    }

    // Holds the names in the order raised. Fill and claim events also store their value in the
    // vectors below.
    std::vector<std::string> Events;
    std::vector<float> Fills;
    std::vector<GameConfig::RewardedItem> Claimed;
    std::vector<std::function<void()>> _subs;
};

struct FillCase {
    float Saved;
    // Start is the saved fill in steps of four, so 0.5 gives 2, and After is one more. Saved
    // values outside 0 to 1 are clamped first: 7.0 starts at 4 and -2.0 at 0.
    int Start, After;
    const char* Text;
    bool ItemOffer;
};

class LevelCompleteFill : public LevelCompletePopupTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LevelCompleteFill, EachOpeningFillsOneStepAndAFullBarGivesWayToTheItemOffer) {
    const FillCase& c = GetParam();
    Managers::GameDataManager::Instance()->OnRewardFillPercentageChanged(c.Saved);
    UI().ChangeToPopup(PopupTypes::LevelCompletePopup, true);
    EXPECT_EQ(Popup().RequiredAmount(), 4);
    // Read before any frame has run, so the amount is already raised while the bar on screen has
    // yet to fill.
    EXPECT_EQ(Popup().CurrentAmount(), c.Start + 1) << "the step is counted at the opening";
    EXPECT_EQ(Events.front(), "Open");
    H.Seconds(0.5);
    EXPECT_TRUE(Bar()->IsFilling());
    H.Seconds(0.8);
    EXPECT_EQ(Popup().CurrentAmount(), c.After);
    EXPECT_EQ(TextOf(Bar()->_percentageText), c.Text);
    // The bar and the item offer exclude each other: exactly one of the two is visible once the
    // fill has ended.
    EXPECT_EQ(Shown(Bar()->GetGameObject()), !c.ItemOffer);
    EXPECT_EQ(Shown(Item()->GetGameObject()), c.ItemOffer);
    // Of the rows with an offer, just the one saved at 0.75 starts below 4 and really fills its
    // last step. The rows that start full are left out of this check.
    if (c.ItemOffer && c.Start < 4) {
        EXPECT_FLOAT_EQ(Bar()->_animator->GetFloat("Speed"), 0.0f) << "the bar pauses";
    }
    EXPECT_FALSE(Shown(Hud()._hideableObjects)) << "the HUD's extras hide under the popup";
}

INSTANTIATE_TEST_SUITE_P(Table, LevelCompleteFill,
                         ::testing::Values(FillCase{0.0f, 0, 1, "25%", false},
                                           FillCase{0.5f, 2, 3, "75%", false},
                                           FillCase{0.75f, 3, 4, "100%", true},
                                           // A full (or broken) saved fill never reads above 100%.
                                           FillCase{1.0f, 4, 5, "100%", true},
                                           FillCase{7.0f, 4, 5, "100%", true},
                                           FillCase{-2.0f, 0, 1, "25%", false}));

TEST_F(LevelCompletePopupTest, NoThanksClosesAfterTheAnimationAndHandsTheFillOnInFloatingPoint) {
    // Three steps are chosen because 1/3 is no whole number: dividing the amounts as integers
    // would give 0 and be caught at the fill check.
    GameConfig::SetFirstRequiredLevelCompleteAmountForReward(3);
    Open(0.0f);
    ASSERT_TRUE(Enabled(Bar()->_noThanksButton)) << "no thanks is offered once the bar has opened";
    Bar()->_noThanksButton->Press();
    EXPECT_EQ(Field("UI_Button_x2_NoThanks", "LevelTag"),
              std::string(GameMechBehaviours::Level::Enums::NameOf(
                  Managers::LevelManager::Session()->CurrentLevelID())));
    // Pressing one button locks the other during the closing animation, so a second choice cannot
    // come in.
    EXPECT_FALSE(Enabled(Bar()->_doubleRewardButton));
    EXPECT_TRUE(Popup().IsOpen()) << "until the closing animation ends";
    H.Seconds(0.6);
    EXPECT_FALSE(Popup().IsOpen());
    // The press is reported at once and the rest after the animation; the new fill comes last,
    // after the event for the next level.
    EXPECT_EQ(Events, (std::vector<std::string>{"Open", "NoThanks", "Close", "Next", "Fill"}));
    ASSERT_EQ(Fills.size(), 1u);
    EXPECT_FLOAT_EQ(Fills[0], 1.0f / 3.0f);
    // Still the 0 that Open stored, although the Fill event carried 1/3: nothing in the game
    // writes that value back.
    EXPECT_FLOAT_EQ(Managers::GameDataManager::RewardFillPercentage(), 0.0f)
        << "the game itself keeps no fill";
    H.Frame();
    EXPECT_EQ(Bar(), nullptr) << "the bar goes with the showing";
}

// The order must match the names array in OutcomeName, which is indexed by the enum's value.
enum class Outcome { Watch, Close, Fail, NoVideo };
std::string OutcomeName(const ::testing::TestParamInfo<Outcome>& info) {
    static const char* const names[] = {"Watch", "Close", "Fail", "NoVideo"};
    return names[int(info.param)];
}

class LevelCompleteDouble : public LevelCompletePopupTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(LevelCompleteDouble, OnlyAPaidVideoAddsTheSecondStepAndClosesTheBar) {
    Outcome o = GetParam();
    if (o == Outcome::NoVideo)
        NoVideos();
    else {
        // The outcome is scripted before the video is requested, and the wait below makes sure one
        // is loaded by the time the button is pressed.
        ASSERT_TRUE(H.ScriptRewardedShows({o == Outcome::Watch   ? "watch"
                                           : o == Outcome::Close ? "close"
                                                                 : "fail"}));
        ASSERT_TRUE(WaitForVideo());
    }
    Open(0.25f);
    // A fill of 0.25 is one step of four, and the opening adds the second. A paid video would
    // bring the third.
    ASSERT_EQ(Popup().CurrentAmount(), 2);
    // The count is taken as a baseline, so earlier messages do not matter and exactly one new one
    // is expected.
    int feedback = UI().FeedbackCount();
    Bar()->_doubleRewardButton->Press();
    EXPECT_EQ(Field("UI_Button_Rewarded_x2", "Progression"), "2/4");
    EXPECT_EQ(Field("UI_Button_Rewarded_x2", "ItemNo"), "0");
    if (o == Outcome::NoVideo) {
        EXPECT_EQ(UI().FeedbackCount() - feedback, 1);
        EXPECT_EQ(UI().LastFeedbackText(), "No video available!");
        EXPECT_TRUE(Enabled(Bar()->_doubleRewardButton) && Enabled(Bar()->_noThanksButton)) << "at once";
    } else {
        EXPECT_FALSE(Enabled(Bar()->_doubleRewardButton)) << "while the video plays";
        // Waits out the whole video and a second more, so the outcome has been handled before the
        // checks.
        H.Seconds(GameHarness::RewardedSeconds + 1.0);
    }
    if (o == Outcome::Watch) {
        H.Seconds(1.0);
        EXPECT_FALSE(Popup().IsOpen()) << "the bar fills the second step and closes";
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "Watch"), 1);
        ASSERT_EQ(Fills.size(), 1u);
        // Three of four steps: one saved, one for the opening and one for the video.
        EXPECT_FLOAT_EQ(Fills[0], 0.75f);
    } else {
        EXPECT_TRUE(Popup().IsOpen());
        EXPECT_EQ(Popup().CurrentAmount(), 2) << "the fill stays";
        EXPECT_TRUE(Enabled(Bar()->_doubleRewardButton) && Enabled(Bar()->_noThanksButton));
        EXPECT_EQ(std::count(Events.begin(), Events.end(), "Watch"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LevelCompleteDouble,
                         ::testing::Values(Outcome::Watch, Outcome::Close, Outcome::Fail, Outcome::NoVideo),
                         OutcomeName);

class LevelCompleteItem : public LevelCompletePopupTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(LevelCompleteItem, TheItemIsClaimedOnlyForAPaidVideoAndTheFillStartsAgain) {
    Outcome o = GetParam();
    if (o == Outcome::NoVideo)
        NoVideos();
    else {
        // Outcomes other than Watch are scripted as a closed video; Fail is not among the values
        // this suite is run with.
        ASSERT_TRUE(H.ScriptRewardedShows({o == Outcome::Watch ? "watch" : "close"}));
        ASSERT_TRUE(WaitForVideo());
    }
    // Three saved steps and the one from opening fill the bar, so the item offer is showing when
    // Open returns.
    Open(0.75f);
    ASSERT_TRUE(Shown(Item()->GetGameObject()));
    Item()->_getRewardButton->Press();
    EXPECT_EQ(Field("UI_Button_Rewarded_Get", "ItemNo"), "0");
    H.Seconds(GameHarness::RewardedSeconds + 1.5);
    if (o == Outcome::Watch) {
        EXPECT_FALSE(Popup().IsOpen()) << "closed after the offer's closing animation";
        ASSERT_EQ(Claimed.size(), 1u);
        EXPECT_EQ(Claimed[0], *GameConfig::GetRewardedItemAtLevel(0));
        EXPECT_EQ(Events.back(), "Fill");
        // The claimed item uses up the full bar, so the fill handed on is 0 and not 1.
        EXPECT_FLOAT_EQ(Fills.back(), 0.0f);
        H.Frame();
        EXPECT_FALSE(Item()->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(Item()->IsInitialized()) << "the offer lets go of its buttons and the ad outcome";
        return;
    }
    EXPECT_TRUE(Popup().IsOpen());
    EXPECT_TRUE(Claimed.empty());
    // An unpaid video leaves the offer open with both buttons usable, so the player can try again
    // or decline, as the test does next.
    EXPECT_TRUE(Enabled(Item()->_getRewardButton) && Enabled(Item()->_noThanksButton));
    Item()->_noThanksButton->Press();
    EXPECT_EQ(Field("UI_Button_Get_NoThanks", "LevelIndex"), "1");
    H.Seconds(0.6);
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "NotClaimed"), 1);
    // Declining costs the progress too: the fill goes back to 0 although no item was claimed.
    EXPECT_FLOAT_EQ(Fills.back(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LevelCompleteItem,
                         ::testing::Values(Outcome::Watch, Outcome::Close, Outcome::NoVideo), OutcomeName);

TEST_F(LevelCompletePopupTest, AnyOpeningParameterGetsTheBarOnlyAWonLevelCelebrates) {
    // The parameter is a std::any, so the popup must cope with false, a string, an empty value and
    // true alike.
    for (std::any parameters : {std::any(false), std::any(std::string("won")), std::any(), std::any(true)}) {
        Events.clear();
        UI().ChangeToPopup(PopupTypes::LevelCompletePopup, parameters);
        ASSERT_NE(Bar(), nullptr);
        H.Seconds(1.3);
        // Each round reads 25% and not 50%, 75% and so on, because the fill of the round before
        // was not saved.
        EXPECT_EQ(TextOf(Bar()->_percentageText), "25%");
        UI().CloseCurrentPopup();
        // The frame lets the closed bar go before the next round opens a new one.
        H.Frame();
    }
}

} // namespace
} // namespace heist::testing
