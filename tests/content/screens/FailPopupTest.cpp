// The second-chance popup (retry mode) and the skip popup, from the popup's
// side: which answer raises which event, when the popup closes, the
// "No video available!" message, the analytics of each button, buttons that
// wait for the opening animation, and a show that does not start.
#include "ads/QG_AdUtility.h"
#include "game/Config/GameConfig.h"
#include "sdks/eventlog/EventLog.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <algorithm>
#include <map>
#include <string>

namespace heist::testing {
namespace {

using heist::sdk::mediation::AdFormat;
using heist::sdk::mediation::SimulatedNetwork;
using UI::Popups::RewardedOptionPopupUI;
using UI::Popups::RewardedOptionPopupVariantUI;

// The two rewarded answers press the same button and differ in whether a video is loaded.
// Countdown presses nothing and lets the popup's time run out.
enum class Answer { RewardedWithVideo, RewardedWithoutVideo, Other, Countdown };

// One row of the answer table: the mode and the press, then what must follow. Name becomes the
// test's suffix.
struct FailCase {
    const char* Name;
    bool Skip;
    Answer Press;
    // What follows.
    bool Watch, NoThanks, Closes, NoVideoText;
    // The analytics event expected exactly once for this answer, both by itself and as a funnel
    // event.
    const char* Sent;
};

// Counts the popup's two answer events. The tests call Boot() themselves, because the mode has to
// be chosen before the scene starts.
class FailPopupTest : public ScreensTest, public ::testing::WithParamInterface<FailCase> {
protected:
    // The counters are attached after the boot and so stand behind the handlers that the scene
    // attached while starting.
    void Boot(bool skipMode) {
        GameConfig::SetUseSkipFailScreen(skipMode);
        H.Boot();
        _watch = RewardedOptionPopupUI::WatchRewardedButtonClicked.Attach([this] { ++Watches; });
        _noThanks = RewardedOptionPopupUI::NoThanksClicked.Attach([this] { ++NoThanks; });
    }
    // Both events are static and the handlers capture this fixture, so they must not outlive it.
    void TearDown() override {
        RewardedOptionPopupUI::WatchRewardedButtonClicked.Detach(_watch);
        RewardedOptionPopupUI::NoThanksClicked.Detach(_noThanks);
    }
    // The two modes use different popup types: skip mode the Hell one, retry mode the Heaven one.
    PopupTypes Type(bool skip) const {
        return skip ? PopupTypes::HellRewardedOptionPopup : PopupTypes::HeavenRewardedOptionPopup;
    }
    // The content belongs to one showing. A frame after the popup closes this is null, and a
    // pointer kept from before must not be used any more.
    RewardedOptionPopupVariantUI* Content(bool skip) { return FailPopup(Type(skip)).CurrentPopupObject(); }
    // Analytics events of that name sent since the last Forget().
    int Sent(const std::string& name) { return int(H.AnalyticsEventsNamed(name).size()) - _forgotten[name]; }
    // Takes the current counts as a baseline and leaves the log itself untouched. With 2 events of
    // a name now and 3 later, Sent() gives 1; a name not seen before counts from 0.
    void Forget() {
        _forgotten.clear();
        for (auto& e : H.AnalyticsEvents())
            ++_forgotten[e.Name];
    }
    // No rewarded video from now on: the network fills nothing and drops what it had.
    void NoVideos() {
        SimulatedNetwork::SetFillRate(0);
        SimulatedNetwork::Withdraw(AdFormat::Rewarded, H.RewardedUnitId());
    }
    // Raising the fill rate loads nothing by itself, so a new video is asked for as well.
    void VideosAgain() {
        SimulatedNetwork::SetFillRate(1);
        QG_AdUtility::RequestRewardedAd();
    }
    bool WaitForVideo() {
        return H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 3.0);
    }
    std::map<std::string, int> _forgotten;

    int Watches = 0, NoThanks = 0;
    engine::Subscription _watch, _noThanks;
};

TEST_P(FailPopupTest, AnAnswerRaisesItsEventAndClosesThePopup) {
    const FailCase& c = GetParam();
    Boot(c.Skip);
    // Whether there is a video is settled before the level fails, so the press meets a known
    // state.
    if (c.Press == Answer::RewardedWithoutVideo)
        NoVideos();
    else
        ASSERT_TRUE(WaitForVideo());
    ASSERT_TRUE(H.FailCurrentLevel());
    ASSERT_EQ(UIManager::ActivePopupType(), Type(c.Skip));
    RewardedOptionPopupVariantUI* content = Content(c.Skip);
    ASSERT_NE(content, nullptr);
    H.Seconds(0.6); // the opening animation lets the buttons be pressed
    ASSERT_TRUE(content->ButtonsEnabled());
    int feedback = UI().FeedbackCount();
    Forget();

    switch (c.Press) {
    case Answer::RewardedWithVideo:
    case Answer::RewardedWithoutVideo:
        content->_retryButton->Press();
        break;
    case Answer::Other:
        content->_noThanksButton->Press();
        break;
    case Answer::Countdown:
        // The result is not checked here: if the countdown does not end within 8.0, the NoThanks
        // count below fails.
        H.StepUntil([&] { return NoThanks > 0; }, 8.0);
        break;
    }
    EXPECT_EQ(Watches, c.Watch ? 1 : 0);
    EXPECT_EQ(NoThanks, c.NoThanks ? 1 : 0);
    // Checked without stepping a frame: the popup has to close inside the press.
    EXPECT_EQ(!FailPopup(Type(c.Skip)).IsOpen(), c.Closes);
    EXPECT_EQ(UI().FeedbackCount() - feedback, c.NoVideoText ? 1 : 0);
    if (c.NoVideoText) {
        EXPECT_EQ(UI().LastFeedbackText(), "No video available!");
        EXPECT_TRUE(content->ButtonsEnabled()) << "the popup stays usable";
        EXPECT_EQ(UIManager::ActivePopupType(), Type(c.Skip));
    }
    ASSERT_EQ(Sent(c.Sent), 1);
    auto fields = H.Fields(H.AnalyticsEventsNamed(c.Sent).back());
    // Looks for the exact pair of name and value, so a field with the right name and a wrong value
    // does not count.
    auto has = [&](const std::string& key, const std::string& value) {
        return std::find(fields.begin(), fields.end(), std::make_pair(key, value)) != fields.end();
    };
    EXPECT_TRUE(has("LevelIndex", "1"));
    EXPECT_TRUE(has("LevelTag", std::string(GameMechBehaviours::Level::Enums::NameOf(
                                    Managers::LevelManager::Session()->CurrentLevelID()))));
    // A funnel event is a GD_EventComplete whose EventName is the button's event. This counts over
    // the whole log and not from Forget(), so an early one would be noticed too.
    int funnel = 0;
    for (auto& e : H.AnalyticsEventsNamed("GD_EventComplete")) {
        auto f = H.Fields(e);
        funnel += std::find(f.begin(), f.end(),
                            std::make_pair(std::string("EventName"), std::string(c.Sent))) != f.end();
    }
    EXPECT_EQ(funnel, 1) << "sent as a funnel event";
    if (c.Closes) {
        // The content is freed with the next frame, not in the press itself, so the button that
        // raised the event still exists while its handlers run.
        H.Frame();
        EXPECT_EQ(FailPopup(Type(c.Skip)).CurrentPopupObject(), nullptr)
            << "the content goes with the showing";
    }
}

// Four answers in two modes. The second button means "no thanks" in retry mode and "retry" in skip
// mode: both raise NoThanksClicked, but the analytics names differ. An expired countdown is logged
// like a press of that button.
INSTANTIATE_TEST_SUITE_P(Answers, FailPopupTest,
                         ::testing::Values(FailCase{"RetryVideo", false, Answer::RewardedWithVideo, true,
                                                    false, true, false, "UI_Button_SecondChance"},
                                           FailCase{"RetryNoVideo", false, Answer::RewardedWithoutVideo,
                                                    false, false, false, true, "UI_Button_SecondChance"},
                                           FailCase{"RetryNoThanks", false, Answer::Other, false, true, true,
                                                    false, "UI_Button_SecondC_NoThanks"},
                                           FailCase{"RetryCountdown", false, Answer::Countdown, false, true,
                                                    true, false, "UI_Button_SecondC_NoThanks"},
                                           FailCase{"SkipVideo", true, Answer::RewardedWithVideo, true, false,
                                                    true, false, "UI_Button_FailScreen_Skip"},
                                           FailCase{"SkipNoVideo", true, Answer::RewardedWithoutVideo, false,
                                                    false, false, true, "UI_Button_FailScreen_Skip"},
                                           FailCase{"SkipRetry", true, Answer::Other, false, true, true,
                                                    false, "UI_Button_FailScreen_Retry"},
                                           FailCase{"SkipCountdown", true, Answer::Countdown, false, true,
                                                    true, false, "UI_Button_FailScreen_Retry"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A class of its own, so these tests form a separate suite and run once instead of once per
// FailCase. GetParam() has no value here.
class FailPopupShowing : public FailPopupTest {};

TEST_F(FailPopupShowing, ButtonsWaitForTheOpeningAnimation) {
    Boot(false);
    ASSERT_TRUE(H.FailCurrentLevel());
    RewardedOptionPopupVariantUI* content = Content(false);
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->ButtonsEnabled());
    // Pressed in the same moment the popup opens: both presses must be dropped and not kept for
    // later, so no event follows and the popup stays open.
    content->_retryButton->Press();
    content->_noThanksButton->Press();
    EXPECT_EQ(Watches + NoThanks, 0);
    EXPECT_TRUE(FailPopup(PopupTypes::HeavenRewardedOptionPopup).IsOpen());
    H.Seconds(0.6);
    EXPECT_TRUE(content->ButtonsEnabled());
}

TEST_F(FailPopupShowing, WithTheDelayTheOtherButtonComesLater) {
    // Set before Boot(), like the mode.
    GameConfig::SetUseDelayForFail(true);
    Boot(false);
    ASSERT_TRUE(H.FailCurrentLevel());
    RewardedOptionPopupVariantUI* content = Content(false);
    H.Seconds(0.6);
    EXPECT_TRUE(content->ButtonsEnabled());
    // ButtonsEnabled() is already true here, so being pressable and being offered are separate:
    // the rewarded button can be used while the other is still hidden.
    EXPECT_FALSE(Shown(content->_noThanksButton)) << "not offered yet";
    EXPECT_TRUE(Shown(content->_retryButton));
    // 0.6 + 1.6 = 2.2 after the opening the second button has to be there.
    H.Seconds(1.6);
    EXPECT_TRUE(Shown(content->_noThanksButton));
}

TEST_F(FailPopupShowing, TheRewardedEventIsSentOncePerShowingAndEachShowingStartsAfresh) {
    Boot(false);
    NoVideos();
    ASSERT_TRUE(H.FailCurrentLevel());
    H.Seconds(0.6);
    Forget();
    RewardedOptionPopupVariantUI* first = Content(false);
    // By id: a fresh content may be built where the old one was freed.
    uint64_t firstId = first->InstanceId();
    for (int i = 0; i < 3; ++i)
        first->_retryButton->Press();
    // Three presses without a video give three messages but one analytics event, since the event
    // is limited to one per showing.
    EXPECT_EQ(Sent("UI_Button_SecondChance"), 1);
    EXPECT_EQ(UI().FeedbackCount(), 3);
    EXPECT_EQ(Watches, 0);

    // No thanks; the level ends, the next one fails too: a fresh content.
    first->_noThanksButton->Press();
    ASSERT_TRUE(H.WaitForNextLevel());
    ASSERT_TRUE(H.FailCurrentLevel());
    RewardedOptionPopupVariantUI* second = Content(false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->InstanceId(), firstId);
    H.Seconds(0.6);
    second->_retryButton->Press();
    // One from the first showing and one from this, counted from the same Forget(): the limit
    // starts again with the new content.
    EXPECT_EQ(Sent("UI_Button_SecondChance"), 2);
}

TEST_F(FailPopupShowing, TheCountdownAfterAnAnswerDoesNothingMore) {
    Boot(false);
    ASSERT_TRUE(H.FailCurrentLevel());
    H.Seconds(0.6);
    Content(false)->_noThanksButton->Press();
    // As long as the Countdown cases allow for the time to run out, so a countdown still going
    // after the press would have raised a second NoThanks.
    H.Seconds(8);
    EXPECT_EQ(NoThanks, 1);
}

// A show that does not start (the video went away between the check and the
// show): the minigame reacts at once, inside the button's raise, and every
// popup must be left in a state that works.
class RefusedShow : public FailPopupTest {
protected:
    // Must be called before Boot(): handlers run in the order they were attached, and this one has
    // to come ahead of the minigame's. The popup has then already found a video, and the show that
    // follows is refused.
    void Refuse() {
        // Attached before the minigame's handler: the video is gone when it asks.
        _refuse = RewardedOptionPopupUI::WatchRewardedButtonClicked.Attach([this] { NoVideos(); });
    }
    // The extra handler goes first, then the counters of the base class.
    void TearDown() override {
        RewardedOptionPopupUI::WatchRewardedButtonClicked.Detach(_refuse);
        FailPopupTest::TearDown();
    }
    engine::Subscription _refuse;
};

TEST_F(RefusedShow, RetryModeFailsTheLevelAndTheNextFailOffersTheChanceAgain) {
    Refuse();
    Boot(false);
    ASSERT_TRUE(WaitForVideo());
    ASSERT_TRUE(H.FailCurrentLevel());
    H.Seconds(0.6);
    H.PressWatchVideo();
    // Confirms that the video was withdrawn during the press, so what follows really is a refused
    // show.
    EXPECT_FALSE(QG_AdUtility::HasRewardedVideo());
    EXPECT_FALSE(FailPopup(PopupTypes::HeavenRewardedOptionPopup).IsOpen());
    EXPECT_FALSE(UIManager::ActivePopupType().has_value());
    // The level counts as lost; the level-end popup carries on.
    ASSERT_TRUE(H.StepUntil([] { return LevelEnd().IsOpen(); }, 2.0));
    EXPECT_FALSE(LevelEnd().LastLevelWon());
    ASSERT_TRUE(H.WaitForNextLevel());

    // The exchange leaves an empty subscription behind, so TearDown() does not detach the old one
    // a second time. Without the detach the next press would withdraw the video again.
    RewardedOptionPopupUI::WatchRewardedButtonClicked.Detach(std::exchange(_refuse, {}));
    VideosAgain();
    ASSERT_TRUE(WaitForVideo());
    ASSERT_TRUE(H.FailCurrentLevel());
    EXPECT_EQ(UIManager::ActivePopupType(), PopupTypes::HeavenRewardedOptionPopup);
    H.Seconds(0.6);
    ASSERT_TRUE(Content(false)->ButtonsEnabled());
    Content(false)->_retryButton->Press();
    EXPECT_FALSE(FailPopup(PopupTypes::HeavenRewardedOptionPopup).IsOpen());
    // The video plays and its reward replays the level.
    int level = H.LevelNumber();
    // The same level number after the reload shows that the reward replayed the level; a loss
    // would have moved on to the next.
    ASSERT_TRUE(H.WaitForNextLevel());
    EXPECT_EQ(H.LevelNumber(), level);
}

TEST_F(RefusedShow, SkipModeReplaysTheLevelInsideTheAnswerAndThePopupStillWorks) {
    Refuse();
    Boot(true);
    ASSERT_TRUE(WaitForVideo());
    ASSERT_TRUE(H.FailCurrentLevel());
    // Kept just to compare addresses. The replay replaces this minigame, so the pointer must not
    // be dereferenced after the press.
    auto* failed = H.Current();
    H.Seconds(0.6);
    H.PressWatchVideo();
    // Replayed at once, in the same call.
    EXPECT_NE(H.Current(), failed);
    EXPECT_FALSE(FailPopup(PopupTypes::HellRewardedOptionPopup).IsOpen());
    EXPECT_FALSE(UIManager::ActivePopupType().has_value());
    // Lets the replayed level run a frame before it is failed, now that the call that replaced it
    // has returned.
    H.Frame();
    ASSERT_TRUE(H.FailCurrentLevel());
    EXPECT_EQ(UIManager::ActivePopupType(), PopupTypes::HellRewardedOptionPopup);
    H.Seconds(0.6);
    Content(true)->_noThanksButton->Press();
    EXPECT_FALSE(FailPopup(PopupTypes::HellRewardedOptionPopup).IsOpen());
}

TEST_F(RefusedShow, APopupOpenedInsideTheAnswerIsLeftOpen) {
    Boot(false);
    ASSERT_TRUE(WaitForVideo());
    // Whatever a handler of the answer opens, the answered popup closes only itself.
    auto levelEnd = RewardedOptionPopupUI::WatchRewardedButtonClicked.Attach([] {
        // Opens another popup while the press is still being handled. If the answered popup then
        // closed whatever is current, it would take this one down instead of itself.
        GameManager::UIManager()->ChangeToPopup(PopupTypes::LevelEndPopup,
                                                Managers::LevelCompletionParameters{});
    });
    ASSERT_TRUE(H.FailCurrentLevel());
    H.Seconds(0.6);
    H.PressWatchVideo();
    // Detached before the second half, where only the reopening handler should act.
    RewardedOptionPopupUI::WatchRewardedButtonClicked.Detach(levelEnd);
    EXPECT_EQ(UIManager::ActivePopupType(), PopupTypes::LevelEndPopup);
    EXPECT_TRUE(LevelEnd().IsOpen());
    EXPECT_FALSE(FailPopup(PopupTypes::HeavenRewardedOptionPopup).IsOpen());

    // The same popup reopened inside the answer keeps its fresh showing.
    UI().CloseCurrentPopup();
    UI().ChangeToPopup(PopupTypes::HeavenRewardedOptionPopup);
    // The harder case: the reopened popup has the same type as the answered one, so the type
    // cannot tell them apart and the closing has to recognise its own showing.
    auto reopen = RewardedOptionPopupUI::NoThanksClicked.Attach(
        [] { GameManager::UIManager()->ChangeToPopup(PopupTypes::HeavenRewardedOptionPopup); });
    RewardedOptionPopupVariantUI* answered = Content(false);
    H.PressNoThanks();
    RewardedOptionPopupUI::NoThanksClicked.Detach(reopen);
    EXPECT_TRUE(FailPopup(PopupTypes::HeavenRewardedOptionPopup).IsOpen());
    ASSERT_NE(Content(false), nullptr);
    EXPECT_NE(Content(false), answered);
    // The new showing also has to run its opening animation to the end; a late close from the
    // answered one would leave its buttons disabled.
    H.Seconds(0.6);
    EXPECT_TRUE(Content(false)->ButtonsEnabled());
}

} // namespace
} // namespace heist::testing
