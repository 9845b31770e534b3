// The HUD over a running level: the level label, the money count-up on real
// time (also with the game stopped), the gain and loss labels, the small and
// large feedback with their haptics, and the two buttons.
#include "engine/extras/Haptics.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "services/analytics/InGameAnalyticsProvider.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

using Feedback = UI::Panels::FeedbackType;

// Drives the booted game from outside and reads the result off the HUD. Each test changes money,
// taps a button or raises a manager's event, steps frames through the harness H, then checks label
// texts, visibility, animator states and the recorded haptic calls. The haptic record is shared by
// the whole process, so tests clear it just before the action whose pulses they count. Most checks
// depend on elapsed time, so the order of gains, waits and reads is part of what is tested.
class HudTest : public ScreensTest {
protected:
    // The record is cleared last, so whatever booting and the first frame played does not enter a
    // test's counts.
    void SetUp() override {
        H.Boot();
        H.Frame();
        engine::Haptics::ClearRecorded();
    }
    // Parses the label itself, so it gives the number on screen and not the stored total.
    // std::stoi throws on text that does not start with a number, and stops at the first character
    // that is not a digit.
    int Counter() { return std::stoi(TextOf(Hud()._currentPrimaryScoreText)); }
    void Gain(int amount, Feedback feedback) { H.Current()->GainScore(amount, feedback); }
    // Counts preset calls of one pattern since the record was last cleared; other haptic
    // operations are ignored.
    static int Presets(engine::HapticPattern pattern) {
        const auto& calls = engine::Haptics::Recorded();
        return int(std::count_if(calls.begin(), calls.end(), [&](const engine::HapticCall& c) {
            return c.Operation == engine::HapticOperation::PlayPreset && c.Pattern == pattern;
        }));
    }
    // Taps the centre of a HUD control, as a finger would.
    void TapOn(engine::Component* control) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and
        // (180, 80) give (140, 60). The control must sit on a RectTransform, since the cast result
        // is used without a check.
        auto corners = dynamic_cast<engine::RectTransform*>(control->GetTransform())->GetWorldCorners();
        engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
        // Down and up go into separate frames with the same finger and point, so the input code
        // sees a press in one frame and a release in the next.
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, centre);
        H.Frame();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, centre);
        H.Frame();
    }
};

TEST_F(HudTest, ALevelStartShowsItsNumberAndTheSavedMoney) {
    EXPECT_EQ(TextOf(Hud()._levelText), "Level 1");
    EXPECT_EQ(TextOf(Hud()._currentPrimaryScoreText), "0");
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    EXPECT_EQ(TextOf(Hud()._levelText), "Level 2");
    // The winnings are not a fixed number here, so the label is compared with the manager's total.
    // The check above zero below keeps 0 == 0 from passing.
    EXPECT_EQ(Counter(), Managers::GameDataManager::Score());
    EXPECT_GT(Counter(), 0);
    EXPECT_TRUE(Shown(Hud()._hideableObjects));
}

TEST_F(HudTest, AGainCountsUpOnRealTimeWhileTheGameIsStopped) {
    // With the scale at 0 scaled time stands still, so whatever moves from here on must run on
    // real time.
    engine::Time::SetTimeScale(0);
    Gain(250, Feedback::SmallAndLargeFeedback);
    EXPECT_EQ(TextOf(Hud()._gainedPrimaryScoreText), "+250");
    EXPECT_EQ(Hud().TargetScore(), 250);
    // The small effect and its medium pulses start at once.
    EXPECT_TRUE(Shown(Hud()._heavenSmallFeedbackParticle));
    // No frame has run since the gain, so this one pulse was played inside the call itself.
    EXPECT_EQ(Presets(engine::HapticPattern::MediumImpact), 1);

    std::vector<int> seen;
    // seen[i] holds the counter after i + 1 frames. The two extra frames leave room for the count
    // to land on its last value.
    for (int i = 0; i < Frames(0.85) + 2; ++i) {
        H.Frame();
        seen.push_back(Counter());
    }
    EXPECT_EQ(StateOf(Hud()._heavenScoreAnimator), "Gain");
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the counter only counts up";
    // About halfway through, the counter must lie strictly between the ends. This rules out both a
    // jump straight to 250 and a counter that waits.
    EXPECT_GT(seen[size_t(Frames(0.4))], 0);
    EXPECT_LT(seen[size_t(Frames(0.4))], 250);
    EXPECT_EQ(seen.back(), 250);
    // Roughly 0.85 s: not done a few frames before, done a frame after.
    EXPECT_LT(seen[size_t(Frames(0.85) - 4)], 250);
    // The pulses kept coming on real time too.
    EXPECT_GE(Presets(engine::HapticPattern::MediumImpact), 5);
}

TEST_F(HudTest, TheLargeWordShowsAfterItsDelay) {
    Gain(40, Feedback::LargeFeedback);
    // The haptic comes with the gain, while the word itself still waits.
    EXPECT_EQ(Presets(engine::HapticPattern::Success), 1);
    // Hidden at 0.6 s and shown at 0.8 s, so the delay is pinned between the two without depending
    // on an exact frame.
    H.Seconds(0.6);
    EXPECT_FALSE(Shown(Hud()._heavenPositiveFeedbackAnimator));
    H.Seconds(0.2);
    ASSERT_TRUE(Shown(Hud()._heavenPositiveFeedbackAnimator));
    const auto& words = Hud()._heavenPositiveFeedbacks;
    // The word is one of a list, so the test accepts whichever was picked.
    EXPECT_NE(std::find(words.begin(), words.end(), TextOf(Hud()._heavenPositiveFeedbackText)), words.end());
    H.Frame();
    EXPECT_EQ(StateOf(Hud()._heavenPositiveFeedbackAnimator), "Pop");
    // At its end ("FeedBackAnimEnd") the word goes away.
    H.Seconds(1.5);
    EXPECT_FALSE(Shown(Hud()._heavenPositiveFeedbackAnimator));
}

TEST_F(HudTest, ASecondLargeFeedbackRestartsTheWaitButNotAPlayingWord) {
    Gain(10, Feedback::LargeFeedback);
    H.Seconds(0.5);
    Gain(10, Feedback::LargeFeedback); // during the wait: the wait starts again
    // This is 1.0 s after the first gain but 0.5 s after the second. Without a restarted wait the
    // word would already be up; 0.3 s later the second wait has passed too.
    H.Seconds(0.5);
    EXPECT_FALSE(Shown(Hud()._heavenPositiveFeedbackAnimator));
    H.Seconds(0.3);
    ASSERT_TRUE(Shown(Hud()._heavenPositiveFeedbackAnimator));
    EXPECT_TRUE(Hud().IsHeavenPositiveFeedbackPlaying());

    // While it plays, another one does nothing at all.
    engine::Haptics::ClearRecorded();
    H.Seconds(0.2);
    // The success haptic normally comes at once with a large feedback, so its absence shows that
    // the whole request was dropped.
    Gain(10, Feedback::LargeFeedback);
    EXPECT_EQ(Presets(engine::HapticPattern::Success), 0);
    // "OverlapReset" (0.95 s into the word) lets the next one through.
    H.Seconds(0.9);
    EXPECT_FALSE(Hud().IsHeavenPositiveFeedbackPlaying());
    Gain(10, Feedback::LargeFeedback);
    H.Seconds(0.8);
    EXPECT_TRUE(Shown(Hud()._heavenPositiveFeedbackAnimator));
    EXPECT_TRUE(Hud().IsHeavenPositiveFeedbackPlaying());
}

TEST_F(HudTest, ALossShowsItsLabelAndTheNegativeWord) {
    Gain(100, Feedback::None);
    H.Seconds(1);
    // Raises the score event directly with a negative amount, so the loss reaches the HUD without
    // going through the level.
    Managers::GameDataManager::RealScoreUpdated.Raise(-50, true, Feedback::LargeFeedback);
    EXPECT_EQ(TextOf(Hud()._lostPrimaryScoreText), "-50");
    // Each label keeps its own last text, so the loss leaves the earlier gain standing.
    EXPECT_EQ(TextOf(Hud()._gainedPrimaryScoreText), "+100");
    H.Frame();
    EXPECT_EQ(StateOf(Hud()._heavenScoreAnimator), "Loss");
    // The negative word is up after 0.35 s, well before the 0.6 s at which a positive one is still
    // hidden.
    H.Seconds(0.35);
    EXPECT_TRUE(Shown(Hud()._heavenNegativeFeedbackAnimator));
    EXPECT_FALSE(Shown(Hud()._heavenPositiveFeedbackAnimator));
    H.Seconds(1);
    EXPECT_EQ(Counter(), 50);
}

TEST_F(HudTest, APurchaseCountsDownWithoutLabelsOrEffects) {
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    // Lets the count-up of the winnings end, so that the value read next is a settled total and
    // not a number in passing.
    H.Seconds(1.5);
    int before = Counter();
    ASSERT_GT(before, 5);
    // The labels still hold texts from the win, so they are compared with these copies and not
    // with fixed strings.
    std::string gainLabel = TextOf(Hud()._gainedPrimaryScoreText),
                lossLabel = TextOf(Hud()._lostPrimaryScoreText);
    engine::Haptics::ClearRecorded();
    Managers::GameDataManager::OnBoughtItem(5);
    H.Frame();
    // One frame is enough for a gain or loss to change this state, as other tests show, so Idle
    // means neither was triggered.
    EXPECT_EQ(StateOf(Hud()._heavenScoreAnimator), "Idle");
    EXPECT_EQ(TextOf(Hud()._gainedPrimaryScoreText), gainLabel);
    EXPECT_EQ(TextOf(Hud()._lostPrimaryScoreText), lossLabel);
    EXPECT_FALSE(Shown(Hud()._heavenSmallFeedbackParticle));
    EXPECT_TRUE(engine::Haptics::Recorded().empty());
    H.Seconds(1);
    EXPECT_EQ(Counter(), before - 5);
}

TEST_F(HudTest, AChangeDuringACountUpJumpsToThePreviousTotalFirst) {
    Gain(100, Feedback::None);
    H.Seconds(0.3);
    // Guards the premise: if the first count were already over, the jump below would prove
    // nothing.
    ASSERT_LT(Counter(), 100);
    Gain(50, Feedback::None);
    H.Frame();
    // The second count starts at 100, the total of the first, and runs to 150. One frame later the
    // label must be in that span; a count continued from where it stood could still read below
    // 100.
    EXPECT_GE(Counter(), 100);
    EXPECT_LT(Counter(), 150);
    H.Seconds(1);
    EXPECT_EQ(Counter(), 150);
}

TEST_F(HudTest, TheSmallEffectDoesNotRestartWhileItPlays) {
    Gain(10, Feedback::SmallFeedback);
    H.Seconds(0.3);
    // The playing position tells a running effect from a restarted one: a restart would send it
    // back towards 0, below this value.
    float before = Hud()._heavenSmallFeedbackParticle->GetCurrentAnimatorStateInfo(0).NormalizedTime;
    Gain(10, Feedback::SmallFeedback);
    H.Frame();
    auto info = Hud()._heavenSmallFeedbackParticle->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.Name, "Burst");
    EXPECT_GT(info.NormalizedTime, before);
    // Its "Finished" puts it away, and the next gain plays it again.
    H.Seconds(0.8);
    EXPECT_FALSE(Shown(Hud()._heavenSmallFeedbackParticle));
    Gain(10, Feedback::SmallFeedback);
    EXPECT_TRUE(Shown(Hud()._heavenSmallFeedbackParticle));
}

TEST_F(HudTest, TheVibrationButtonShowsWhatTheSaveNowHolds) {
    ASSERT_TRUE(Managers::GameDataManager::IsVibrateEnabled());
    EXPECT_TRUE(Shown(Hud()._vibrateOn));
    EXPECT_FALSE(Shown(Hud()._vibrateOff));
    TapOn(Hud()._vibrateButton.Get());
    EXPECT_FALSE(Managers::GameDataManager::IsVibrateEnabled());
    EXPECT_FALSE(Shown(Hud()._vibrateOn));
    EXPECT_TRUE(Shown(Hud()._vibrateOff));
    // Switched off: the gain plays no haptic.
    engine::Haptics::ClearRecorded();
    // Asks for both feedback kinds, which play medium and success presets when vibration is on, so
    // an empty record covers both.
    Gain(10, Feedback::SmallAndLargeFeedback);
    EXPECT_TRUE(engine::Haptics::Recorded().empty());
    TapOn(Hud()._vibrateButton.Get());
    EXPECT_TRUE(Shown(Hud()._vibrateOn));
}

// The main scene watches touches for the analytics: a tapped control is
// remembered as its cached trigger, down then up.
TEST_F(HudTest, ATappedControlBecomesTheCachedAnalyticsTrigger) {
    AnalyticBindings::InGameAnalyticsProvider::Initialize();
    TapOn(Hud()._vibrateButton.Get());
    const std::string& name = AnalyticBindings::InGameAnalyticsProvider::ManuallyTrackedName();
    // rfind with position 0 can match just at the start, so this checks that the name begins with
    // the prefix. It is the up prefix because the tap ends with a release.
    EXPECT_EQ(name.rfind(std::string(AnalyticBindings::InGameAnalyticsProvider::CachedUpPrefix), 0), 0u)
        << name;
    EXPECT_NE(name.find("VibrateButton"), std::string::npos) << name;
}

TEST_F(HudTest, TheRestartButtonRestartsTheLevel) {
    int restarts = 0;
    auto s = Managers::LevelManager::LevelRestarted.Attach([&] { ++restarts; });
    // Kept for comparing addresses after the restart and not dereferenced, as the old level may be
    // gone by then.
    auto* before = H.Current();
    TapOn(Hud()._refreshLevelButton.Get());
    // The handler refers to a local variable, so it must be detached before the test returns.
    Managers::LevelManager::LevelRestarted.Detach(s);
    EXPECT_EQ(restarts, 1);
    EXPECT_NE(H.Current(), before);
    EXPECT_EQ(TextOf(Hud()._levelText), "Level 1");
}

// Two causes can hide the restart button: a minigame and the chest room. The test checks that
// closing the room undoes just what opening it did, by running the room once over a hidden button
// and once over a shown one.
TEST_F(HudTest, TheChestRoomKeepsAHiddenRestartButtonHidden) {
    using Keys = Managers::RewardedKeysManager;
    // A minigame that hides the restart button runs.
    Managers::MiniGameSystemManager::MiniGameStartedWithHideRestartOption.Raise();
    ASSERT_FALSE(Shown(Hud()._refreshLevelButton));
    Keys::RewardedGameOpened.Raise();
    EXPECT_TRUE(Hud().ChestroomOpen);
    Keys::RewardedGameClosed.Raise();
    EXPECT_FALSE(Hud().ChestroomOpen);
    EXPECT_FALSE(Shown(Hud()._refreshLevelButton));

    // A shown one is hidden while the room is open and comes back after.
    Managers::MiniGameSystemManager::MiniGameFinishedWithHideRestartOption.Raise();
    ASSERT_TRUE(Shown(Hud()._refreshLevelButton));
    Keys::RewardedGameOpened.Raise();
    EXPECT_FALSE(Shown(Hud()._refreshLevelButton));
    Keys::RewardedGameClosed.Raise();
    EXPECT_TRUE(Shown(Hud()._refreshLevelButton));
    // The closing handler was one-shot.
    Managers::MiniGameSystemManager::MiniGameStartedWithHideRestartOption.Raise();
    // A close without an opening before it. A handler left over from the last visit would bring
    // the button back here, against the running minigame.
    Keys::RewardedGameClosed.Raise();
    EXPECT_FALSE(Shown(Hud()._refreshLevelButton));
}

} // namespace
} // namespace heist::testing
