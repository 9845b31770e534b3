// The floating bubbles and the key slots in the real main scene: what the
// content authors, taps through the overlay camera ahead of the level's
// canvases, the money bubble under every rewarded outcome, the key bubble's
// analytics, the key slots as they open, and a money-bubble level end to end.
#include "ads/QG_AdUtility.h"
#include "content/Autoplay.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "game/Config/GameConfig.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/GameDataManager.h"
#include "game/ScreenFitting/ResolutionOptimizer.h"
#include "screens/Overlays/Floating3DItemOverlayUI.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedKeyBubbleUIElement.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedMoneyBubbleUIElement.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"
#include "screens/Overlays/Floating3DRewardedKeyBubbleOverlayUI.h"
#include "screens/Overlays/KeySlotsRect3DOverlayUI.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <algorithm>

namespace heist::testing {
namespace {

namespace el = UI::Overlays::Floating3DItemOverlayUIElements;
using Handler = UI::Overlays::Floating3DItemOverlayUIsHandler;
using MoneyBubble = el::Floating3DRewardedMoneyBubbleUIElement;
using KeyBubble = el::Floating3DRewardedKeyBubbleUIElement;
using AdResult = Tesselark::Quillgate::AdResult;
using sdk::mediation::SimulatedNetwork;
using OverlayTypes = UI::Overlays::Enums::OverlayTypes;

// Boots the main scene and plays the floating bubbles through the overlay camera, as a player's
// finger would. SetUp attaches two listeners: Rewards records what the money bubbles pay, and
// Placements records the outcome of each rewarded show, paid or not. A typical test opens an
// overlay, taps its bubble, steps frames until the simulated ad network has answered, and then
// compares scores, analytics events and the overlay's state. Ad fill rate, time scale, game config
// and screen size are shared by the whole process, so a change made for one test is put back.
class BubblesTest : public ScreensTest {
protected:
    void SetUp() override {
        H.Boot();
        // Raised when a bubble pays, so Rewards stays empty after a closed or failed video.
        _watched = MoneyBubble::RewardedWatched.Attach(
            [this](int amount, bool secondary, UI::Panels::FeedbackType f) {
                Rewards.push_back({amount, secondary, f});
            });
        // Raised for closed and failed shows too, so a non-empty Placements means the answer has
        // come, whatever it was.
        _outcomes = QG_AdUtility::OnRewardedAdWatched.Attach(
            [this](std::string, std::string from, AdResult) { Placements.push_back(from); });
    }
    // The events are static and both listeners hold this fixture's address. Left attached, they
    // would be called after the fixture is gone. The fill rate goes back to 1 because NoVideos may
    // have set it to 0.
    void TearDown() override {
        MoneyBubble::RewardedWatched.Detach(_watched);
        QG_AdUtility::OnRewardedAdWatched.Detach(_outcomes);
        SimulatedNetwork::SetFillRate(1);
    }

    static UI::Overlays::Floating3DItemOverlayUI& Floating(OverlayTypes type) {
        return *UI().GetOverlayUI<UI::Overlays::Floating3DItemOverlayUI>(type);
    }
    // Call it with one of the two money overlays. A cast that does not fit gives null, and the
    // result is dereferenced at once.
    static MoneyBubble& Money(OverlayTypes type) {
        return *dynamic_cast<MoneyBubble*>(Floating(type).Floating3DItemOverlayUiElement.Get());
    }
    static KeyBubble& Key() {
        return *dynamic_cast<KeyBubble*>(
            Floating(OverlayTypes::Floating3DRewardedKeyOverlayUI).Floating3DItemOverlayUiElement.Get());
    }
    static UI::Overlays::KeySlotsRect3DOverlayUI& Slots() {
        return *UI().GetOverlayUI<UI::Overlays::KeySlotsRect3DOverlayUI>(
            OverlayTypes::KeySlotsRect3DOverlayUI);
    }
    // A player's tap on where the overlay camera shows the element.
    void TapOn(const engine::Component& element) {
        // The point is worked out once, so press and release land on the same spot even if the
        // bubble drifts in the frame between them.
        engine::Vector3 p = Handler::OverlayCamera()->WorldToScreenPoint(element.GetTransform()->Position());
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(p.x, p.y));
        H.Frame();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, engine::Vector2(p.x, p.y));
        H.Frame();
    }
    // Stops the bubble over the middle of the screen, where the level's card is.
    static void MoveOverTheCard(el::Floating3DItemOverlayUIElement& bubble) {
        // The drift has to stop first, or the bubble would float away from the spot it is given.
        // The midpoint of two opposite corners of the viewport is its centre.
        bubble.StopFloating();
        engine::Vector3 tl = Handler::ViewportTopLeft(), br = Handler::ViewportBottomRight();
        bubble.GetTransform()->SetPosition((tl + br) * 0.5f);
    }
    int Sent(const std::string& name) const { return int(H.AnalyticsEventsNamed(name).size()); }
    static std::string Field(const sdks::EventLogEntry& e, const std::string& key) {
        for (auto& [k, v] : GameHarness::Fields(e))
            if (k == key) return v;
        return "<none>";
    }
    // Both calls are needed: a fill rate of 0 keeps new ads from arriving, and Withdraw takes back
    // one that may already be loaded.
    void NoVideos() {
        SimulatedNetwork::SetFillRate(0);
        SimulatedNetwork::Withdraw(sdk::mediation::AdFormat::Rewarded, H.RewardedUnitId());
    }
    // Returns false if no video is ready after three seconds, so callers wrap it in an ASSERT.
    bool WaitForVideo() {
        return H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 3.0);
    }

    struct Reward {
        int Amount;
        bool Secondary;
        UI::Panels::FeedbackType Feedback;
    };
    std::vector<Reward> Rewards;
    std::vector<std::string> Placements;

private:
    engine::Subscription _watched, _outcomes;
};

TEST_F(BubblesTest, TheContentAuthorsEveryBubbleAndThreeKeySlots) {
    using T = OverlayTypes;
    for (T type : {T::Floating3DRewardedPrimaryMoneyOverlayUI, T::Floating3DRewardedKeyOverlayUI,
                   T::Floating3DRewardedSecondaryMoneyOverlayUI}) {
        SCOPED_TRACE(int(type));
        auto* overlay = UI().GetOverlayUI<UI::Overlays::Floating3DItemOverlayUI>(type);
        ASSERT_NE(overlay, nullptr);
        auto* element = overlay->Floating3DItemOverlayUiElement.Get();
        ASSERT_NE(element, nullptr);
        EXPECT_GT(element->_speed, 0.0f);
        ASSERT_NE(element->_collider.Get(), nullptr);
        // The collider sits on the element's own object, the same one that TapOn aims at.
        EXPECT_EQ(element->_collider->GetGameObject(), element->GetGameObject());
        // Unscaled time keeps the animations running at a time scale of 0, when the bubble itself
        // still drifts. Passing true takes in inactive children, since the overlays may be closed
        // here.
        for (auto* animator : overlay->GetGameObject()->GetComponentsInChildren<engine::Animator>(true))
            EXPECT_EQ(animator->UpdateMode, engine::AnimatorUpdateMode::UnscaledTime);
    }
    // The type stored in each bubble must name the overlay it sits in. A swap would send the
    // reward to the wrong counter.
    EXPECT_EQ(Money(T::Floating3DRewardedPrimaryMoneyOverlayUI)._moneyBubbleType,
              T::Floating3DRewardedPrimaryMoneyOverlayUI);
    EXPECT_EQ(Money(T::Floating3DRewardedSecondaryMoneyOverlayUI)._moneyBubbleType,
              T::Floating3DRewardedSecondaryMoneyOverlayUI);
    // The placement is "MoneyBubble" followed by the overlay type's name. A bubble tells its own
    // outcome from another's by this string, so the two must differ.
    EXPECT_EQ(Money(T::Floating3DRewardedPrimaryMoneyOverlayUI).Placement(),
              "MoneyBubbleFloating3DRewardedPrimaryMoneyOverlayUI");
    EXPECT_EQ(Money(T::Floating3DRewardedSecondaryMoneyOverlayUI).Placement(),
              "MoneyBubbleFloating3DRewardedSecondaryMoneyOverlayUI");
    ASSERT_NE(Key().KeyObject(), nullptr);
    EXPECT_FALSE(Key()._colliders.empty());

    auto& slots = Slots();
    auto all =
        slots.GetGameObject()
            ->GetComponentsInChildren<UI::Overlays::Rect3DOverlayUIElements::KeySlotRect3DOverlayUIElement>(
                true);
    EXPECT_EQ(all.size(), 3u);
    // Each slot is compared with those before it, 1 with 0 and then 2 with 0 and 1, so the same
    // slot cannot be listed twice.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(slots.Slot(i), nullptr);
        EXPECT_NE(slots.Slot(i)->_activeKey.Get(), nullptr);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(slots.Slot(i), slots.Slot(j));
    }
    EXPECT_NE(slots._movingKey.Get(), nullptr);

    engine::Camera* camera = Handler::OverlayCamera();
    ASSERT_NE(camera, nullptr);
    // It draws into the screens' view of it: cleared to nothing, over the level.
    EXPECT_EQ(camera->ClearFlags, engine::CameraClearFlags::SolidColor);
    // With an alpha of 0, the parts of the view without a bubble or key leave the level visible.
    EXPECT_EQ(camera->BackgroundColor.a, 0.0f);
}

TEST_F(BubblesTest, AMoneyBubbleLevelOpensItsBubblesWithoutAnError) {
    // The lists hold game types. Putting the current level's own type on both makes this level a
    // bubble level, but the bubbles open only as a level starts, hence the restart below.
    GameConfig::SetPrimaryMoneyBubbleGames({std::string(Managers::LevelManager::Session()->GameType())});
    GameConfig::SetSecondaryMoneyBubbleGames({std::string(Managers::LevelManager::Session()->GameType())});
    // The level again, now a bubble level.
    GameManager::LevelManager()->OnRestartLevelClicked();
    H.Frames(2);
    EXPECT_TRUE(UIManager::IsOverlayOpen(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI));
    EXPECT_TRUE(UIManager::IsOverlayOpen(OverlayTypes::Floating3DRewardedSecondaryMoneyOverlayUI));
    EXPECT_TRUE(
        Money(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI).GetGameObject()->ActiveInHierarchy());
    // The level's end closes them.
    ASSERT_TRUE(H.WinCurrentLevel());
    // Nothing taps the bubbles here, so it is the end of the level that must have closed them.
    EXPECT_FALSE(UIManager::IsOverlayOpen(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI));
    EXPECT_FALSE(UIManager::IsOverlayOpen(OverlayTypes::Floating3DRewardedSecondaryMoneyOverlayUI));
    // The bubble lists are global and would otherwise turn levels of later tests into bubble
    // levels.
    GameConfig::ResetToDefaults();
}

struct Outcome {
    const char* Name;
    const char* Answer; // the network's answer to the show
    OverlayTypes Type;
    bool Pays;
};

// Takes the boot and the listeners from BubblesTest and adds the outcome as a parameter, so every
// case runs against a freshly booted game.
class MoneyBubbleOutcome : public BubblesTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(MoneyBubbleOutcome, ATapShowsTheVideoAndOnlyItsOwnRewardPays) {
    const Outcome& c = GetParam();
    ASSERT_TRUE(WaitForVideo());
    // The answer is scripted before the tap, because a failing show replies within the tap itself.
    ASSERT_TRUE(GameHarness::ScriptRewardedShows({c.Answer}));
    UI().OpenOverlay(c.Type);
    H.Frame();
    MoneyBubble& bubble = Money(c.Type);
    // Scores and event counts are read before the tap, so the checks measure the change and do not
    // rely on a start from zero.
    int score = Managers::GameDataManager::Score();
    int secondary = Managers::GameDataManager::SecondaryScore();
    int popEvents = Sent("GD_Rewarded_PrizeBalloon_Pop");

    // Over the level's card the tap is the bubble's.
    MoveOverTheCard(bubble);
    TapOn(bubble);
    // A failed show answers at once; the others wait for the video.
    EXPECT_EQ(bubble.IsBlocked(), Placements.empty());
    ASSERT_EQ(Sent("GD_Rewarded_PrizeBalloon_Pop"), popEvents + 1);
    auto event = H.AnalyticsEventsNamed("GD_Rewarded_PrizeBalloon_Pop").back();
    // Decides which of the two counters should move and which type the analytics event should
    // carry.
    bool isSecondary = c.Type == OverlayTypes::Floating3DRewardedSecondaryMoneyOverlayUI;
    EXPECT_EQ(Field(event, "Type"), isSecondary ? "Secondary" : "Primary");
    EXPECT_EQ(Field(event, "Level"), std::to_string(GameHarness::LevelNumber()));
    EXPECT_EQ(Field(event, "LevelTag"),
              GameMechBehaviours::Level::Enums::NameOf(Managers::LevelManager::Session()->CurrentLevelID()));
    EXPECT_FALSE(H.Current()->IsFinished()) << "the card under the bubble took the tap";

    // A second tap while it waits is ignored.
    if (Placements.empty()) {
        // Left out after a failed show: the outcome is already in, the bubble is tappable again,
        // and this tap would send a second event.
        TapOn(bubble);
        EXPECT_EQ(Sent("GD_Rewarded_PrizeBalloon_Pop"), popEvents + 1);
    }

    // Placements and not Rewards is waited on, since it fills for every outcome.
    ASSERT_TRUE(H.StepUntil([&] { return !Placements.empty(); }, 4.0));
    ASSERT_EQ(Placements.size(), 1u);
    EXPECT_EQ(Placements[0], bubble.Placement());
    if (c.Pays) {
        ASSERT_EQ(Rewards.size(), 1u);
        EXPECT_EQ(Rewards[0].Amount, 500);
        EXPECT_EQ(Rewards[0].Secondary, isSecondary);
        EXPECT_EQ(Rewards[0].Feedback, UI::Panels::FeedbackType::SmallFeedback);
        // Exactly one counter moves. A primary bubble adds 500 to the score and 0 to the secondary
        // score, and a secondary bubble the reverse.
        EXPECT_EQ(Managers::GameDataManager::Score(), score + (isSecondary ? 0 : 500));
        EXPECT_EQ(Managers::GameDataManager::SecondaryScore(), secondary + (isSecondary ? 500 : 0));
        // A paid bubble stays blocked while it pops, so it cannot be tapped for a second reward. A
        // closed or failed one is unblocked below for another try.
        EXPECT_TRUE(bubble.IsBlocked());
        // The pop plays, and its end closes the overlay.
        EXPECT_TRUE(UIManager::IsOverlayOpen(c.Type));
        EXPECT_TRUE(H.StepUntil([&] { return !UIManager::IsOverlayOpen(c.Type); }, 1.0));
    } else {
        EXPECT_TRUE(Rewards.empty());
        EXPECT_EQ(Managers::GameDataManager::Score(), score);
        EXPECT_FALSE(bubble.IsBlocked());
        // The same second that the paying case gets for closing its overlay, so an overlay that
        // wrongly closed a little late would be noticed.
        H.Seconds(1.0);
        EXPECT_TRUE(UIManager::IsOverlayOpen(c.Type));
    }
}

// Both bubbles go through the paying answer because they pay into different counters. The two
// answers that pay nothing are played on the primary bubble.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, MoneyBubbleOutcome,
    ::testing::Values(
        Outcome{"PrimaryRewarded", "watch", OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI, true},
        Outcome{"SecondaryRewarded", "watch", OverlayTypes::Floating3DRewardedSecondaryMoneyOverlayUI, true},
        Outcome{"Closed", "close", OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI, false},
        Outcome{"Failed", "fail", OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BubblesTest, AnOutcomeOfAnotherPlacementUnblocksTheMoneyBubbleAndPaysNothing) {
    ASSERT_TRUE(WaitForVideo());
    UI().OpenOverlay(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI);
    H.Frame();
    MoneyBubble& bubble = Money(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI);
    TapOn(bubble);
    // The block must be in place first, or its absence after the raise would prove nothing.
    ASSERT_TRUE(bubble.IsBlocked());
    // Raised by hand before another frame can bring the real answer. The ad unit is the bubble's
    // own and the result is a reward, so the placement alone decides that nothing is paid.
    QG_AdUtility::OnRewardedAdWatched.Raise(
        H.RewardedUnitId(), "MoneyBubbleFloating3DRewardedSecondaryMoneyOverlayUI", AdResult::REWARD);
    EXPECT_FALSE(bubble.IsBlocked());
    EXPECT_TRUE(Rewards.empty());
}

TEST_F(BubblesTest, WithoutAVideoTheMoneyBubbleSaysSoAndStaysTappable) {
    NoVideos();
    UI().OpenOverlay(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI);
    H.Frame();
    MoneyBubble& bubble = Money(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI);
    // A count taken beforehand separates this test's messages from those shown earlier.
    int feedback = UI().FeedbackCount();
    TapOn(bubble);
    EXPECT_EQ(UI().FeedbackCount(), feedback + 1);
    EXPECT_EQ(UI().LastFeedbackText(), "No video available!");
    EXPECT_FALSE(bubble.IsBlocked());
    // The second message proves that the bubble really took another tap, beyond the flag saying it
    // is free.
    TapOn(bubble);
    EXPECT_EQ(UI().FeedbackCount(), feedback + 2);
    // Gives a video that should not exist time to answer and pay.
    H.Seconds(2);
    EXPECT_TRUE(Rewards.empty());
}

TEST_F(BubblesTest, TheMoneyBubbleDriftsAndCanBeTappedWhileTimeIsStopped) {
    ASSERT_TRUE(WaitForVideo());
    UI().OpenOverlay(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI);
    engine::Time::SetTimeScale(0);
    MoneyBubble& bubble = Money(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI);
    H.Frame();
    // Read one frame after opening, so the distance below measures drift and not the bubble's
    // first placement.
    engine::Vector3 start = bubble.GetTransform()->Position();
    H.Seconds(1.0);
    EXPECT_GT(engine::Vector3::Distance(bubble.GetTransform()->Position(), start), 0.5f);
    // The bubble is not stopped here, so the tap has to find it in mid-flight with the clock at 0.
    TapOn(bubble);
    EXPECT_TRUE(bubble.IsBlocked());
    // The time scale is global, and leaving it at 0 would freeze the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(BubblesTest, TheKeyBubbleToldAnalyticsWhetherThePlayerOrTheGamePoppedIt) {
    auto& overlay = *UI().GetOverlayUI<UI::Overlays::Floating3DRewardedKeyBubbleOverlayUI>(
        OverlayTypes::Floating3DRewardedKeyOverlayUI);
    UI().OpenOverlay(OverlayTypes::Floating3DRewardedKeyOverlayUI);
    H.Frame();
    MoveOverTheCard(Key());
    TapOn(Key());
    ASSERT_EQ(Sent("GD_KeyBalloon_Pop"), 1);
    auto tapped = H.AnalyticsEventsNamed("GD_KeyBalloon_Pop").back();
    EXPECT_EQ(Field(tapped, "DuringLevel"), "1");
    EXPECT_EQ(Field(tapped, "Level"), std::to_string(GameHarness::LevelNumber()));
    EXPECT_FALSE(H.Current()->IsFinished()) << "the card under the bubble took the tap";
    // The popped bubble takes no more taps, and the level's end leaves it.
    TapOn(Key());
    // False means there was nothing left to pop. The event count on the next line confirms that
    // neither this call nor the second tap was reported.
    EXPECT_FALSE(overlay.PopIfNotPopped());
    EXPECT_EQ(Sent("GD_KeyBalloon_Pop"), 1);

    UI().CloseOverlay(OverlayTypes::Floating3DRewardedKeyOverlayUI);
    // Once popped, the bubble stays so until it is reset. Without this the call below would return
    // false again.
    overlay.ResetBubble();
    UI().OpenOverlay(OverlayTypes::Floating3DRewardedKeyOverlayUI);
    // This pop comes from the game and not from a tap, which is why the event carries "0" for
    // DuringLevel where the tap gave "1".
    EXPECT_TRUE(overlay.PopIfNotPopped());
    ASSERT_EQ(Sent("GD_KeyBalloon_Pop"), 2);
    EXPECT_EQ(Field(H.AnalyticsEventsNamed("GD_KeyBalloon_Pop").back(), "DuringLevel"), "0");
}

TEST_F(BubblesTest, OpeningTheKeySlotsLightsAsManyAsTheSavedKeys) {
    struct Case {
        int Saved, Lit;
    };
    // Three keys open the chest room, which takes them (its own tests light all three).
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{1, 1}}) {
        SCOPED_TRACE(c.Saved);
        // The saved count as the key road leaves it.
        auto* data = Managers::GameDataManager::Instance();
        // Brings the key count back to 0, so the loop below counts up from nothing in each case.
        // The last case goes from two keys down to one, and a slot lit earlier must then be dark.
        data->OnRewardedGameOpening();
        for (int i = 0; i < c.Saved; ++i)
            data->OnRewardedKeyBubblePopped();
        ASSERT_EQ(Managers::GameDataManager::KeyCount(), c.Saved);
        UI().OpenOverlay(OverlayTypes::KeySlotsRect3DOverlayUI);
        int lit = 0;
        for (int i = 0; i < 3; ++i) {
            // IsLit adds 0 or 1. With two saved keys, slots 0 and 1 are lit and slot 2 is not, so
            // keys fill the slots from the front without gaps.
            lit += Slots().Slot(i)->IsLit();
            EXPECT_EQ(Slots().Slot(i)->IsLit(), i < c.Lit) << "slot " << i;
        }
        EXPECT_EQ(lit, c.Lit);
        // Closed so that the next case opens the overlay anew, since opening is what sets the
        // lights.
        UI().CloseOverlay(OverlayTypes::KeySlotsRect3DOverlayUI);
    }
}

TEST_F(BubblesTest, AutoplayTapsTheMoneyBubbleWhenAVideoIsReadyAndTheKeyBubble) {
    ASSERT_TRUE(WaitForVideo());
    // Only the primary bubble is listed, so a single money pop is expected. The key bubble is
    // opened by hand after the restart.
    GameConfig::SetPrimaryMoneyBubbleGames({std::string(Managers::LevelManager::Session()->GameType())});
    GameManager::LevelManager()->OnRestartLevelClicked();
    H.Frames(2);
    UI().OpenOverlay(OverlayTypes::Floating3DRewardedKeyOverlayUI);
    int score = Managers::GameDataManager::Score();
    content::Autoplay autoplay(0);
    // Autoplay acts only when stepped, so the condition steps it once per check and stops at the
    // first level it has ended.
    ASSERT_TRUE(H.StepUntil(
        [&] {
            autoplay.Step();
            return !autoplay.Ends().empty();
        },
        20.0));
    EXPECT_EQ(Sent("GD_Rewarded_PrizeBalloon_Pop"), 1);
    ASSERT_EQ(Rewards.size(), 1u) << "the level waited for the video";
    ASSERT_EQ(Sent("GD_KeyBalloon_Pop"), 1);
    EXPECT_EQ(Field(H.AnalyticsEventsNamed("GD_KeyBalloon_Pop").back(), "DuringLevel"), "1");
    // At least 500 more, not exactly, because winning the level can add money of its own.
    EXPECT_GE(autoplay.Ends()[0].Money, score + 500);
    GameConfig::ResetToDefaults();
}

TEST_F(BubblesTest, AResolutionChangeMovesTheBordersButNotABubbleOnItsWay) {
    UI().OpenOverlay(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI);
    H.Frame();
    MoneyBubble& bubble = Money(OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI);
    // The id of the movement under way. A leg restarted by the resolution change would have a new
    // one, so an equal id at the end means the bubble kept its course.
    uint64_t leg = bubble.CurrentLeg().Handle().Id();
    engine::Vector3 right = Handler::ViewportBottomRight();
    int width = engine::Screen::Width(), height = engine::Screen::Height();
    engine::Screen::SetResolution(width / 2, height, false);
    // The refresh comes a moment after the change, as the optimiser sends it.
    H.Frame();
    Utilities::ResolutionOptimizer::_onUpdateCalls.Raise();
    // The ratio compares the new width with the one at the start. The expected value repeats the
    // integer division, so an odd width matches too: 361 becomes 180, a ratio of about 0.499.
    EXPECT_FLOAT_EQ(Handler::CurrentResolutionRatio(), float(width / 2) / float(width));
    EXPECT_LT(Handler::ViewportBottomRight().x, right.x);
    EXPECT_EQ(bubble.CurrentLeg().Handle().Id(), leg);
    // Puts the size back, since the screen is shared with later tests.
    engine::Screen::SetResolution(width, height, false);
}

} // namespace
} // namespace heist::testing
