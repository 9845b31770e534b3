// The level-end popup: it opens on every level's end, shows the level and
// (for a win) the confetti, and goes on by itself one second of game time
// after its opening animation, exactly once per showing.
#include "engine/time/Time.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelCompletionParameters.h"
#include "screens/Transition/TransitionUI.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <any>
#include <vector>

namespace heist::testing {
namespace {

using UI::Popups::LevelEndPopupUI;

// Wins or fails a level in the booted game and follows the popup from its opening until the game
// has moved on. SetUp attaches a listener to the class-wide NextLevelClicked event, and the
// listener records in NextClicks and NextAt how often and when the popup went on. The tests step
// time through H and compare those two with the popup's widgets, the confetti transition and the
// level number. Tests about the delay call StepToOpeningFinished first, because the delay counts
// from that moment.
class LevelEndTest : public ScreensTest {
protected:
    void SetUp() override {
        H.Boot();
        _next = LevelEndPopupUI::NextLevelClicked.Attach([this] {
            ++NextClicks;
            NextAt = engine::Time::UnscaledTime();
        });
    }
    // The event is static and outlives the fixture, while the listener captures this; left
    // attached, it would write into a destroyed test on the next click.
    void TearDown() override { LevelEndPopupUI::NextLevelClicked.Detach(_next); }
    // Steps until the popup's opening animation has said it finished; the time it did.
    float StepToOpeningFinished() {
        // -1 marks an event that has not come. It is also what the caller gets when 3 seconds pass
        // without one, so callers assert that the result is at least 0.
        float at = -1;
        auto s = LevelEnd()._eventTriggerDetector->AnimEventOccured.Attach([&](const std::string& tag) {
            if (tag == LevelEndPopupUI::OpeningFinishedEvent) at = engine::Time::UnscaledTime();
        });
        H.StepUntil([&] { return at >= 0; }, 3.0);
        // The listener holds a reference to the local variable, so it has to go before this method
        // returns.
        LevelEnd()._eventTriggerDetector->AnimEventOccured.Detach(s);
        return at;
    }
    static bool ConfettiPlays() {
        auto& t = GameManager::UIManager()->Transitions();
        auto it = t.find(UIManager::TransitionParticleTypes::HeavenParticles);
        // A transition missing from the map counts as confetti that is not playing, not as an
        // error.
        return it != t.end() && it->second->IsOpen();
    }

    static void StopConfetti() {
        // Closes each transition present, whatever its type, so that the next ConfettiPlays sees
        // only what was started after this call.
        for (auto& [type, transition] : GameManager::UIManager()->Transitions())
            if (transition.Get()) transition->Close();
    }

    int NextClicks = 0;
    float NextAt = -1;
    engine::Subscription _next;
};

TEST_F(LevelEndTest, AWonLevelCelebratesAndGoesOnOneSecondAfterTheOpening) {
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_TRUE(LevelEnd().IsOpen());
    EXPECT_EQ(UIManager::ActivePopupType(), PopupTypes::LevelEndPopup);
    EXPECT_EQ(TextOf(LevelEnd()._levelText), "Level 1");
    EXPECT_EQ(TextOf(LevelEnd()._resultText), "Level complete!");
    EXPECT_TRUE(Shown(LevelEnd()._wonBadge));
    EXPECT_FALSE(Shown(LevelEnd()._failedBadge));
    EXPECT_TRUE(ConfettiPlays());
    EXPECT_FALSE(Shown(Hud()._hideableObjects));

    // The HUD extras are hidden up to here; they must be back by the time the popup goes on, which
    // is checked below before the popup has closed.
    float opened = StepToOpeningFinished();
    ASSERT_GE(opened, 0);
    H.StepUntil([&] { return NextClicks > 0; }, 3.0);
    EXPECT_EQ(NextClicks, 1);
    // NextAt is unscaled time and the delay is game time; the two agree here because this test
    // leaves the time scale alone. Both moments are noticed on stepped frames, hence the small
    // tolerance.
    EXPECT_NEAR(NextAt - opened, LevelEndPopupUI::GoOnDelaySeconds, 2 * Dt);
    // The next level is already there while the popup closes.
    EXPECT_EQ(TextOf(Hud()._levelText), "Level 2");
    EXPECT_TRUE(Shown(Hud()._hideableObjects));
    EXPECT_TRUE(H.StepUntil([&] { return !LevelEnd().IsOpen(); }, 2.0));
    EXPECT_FALSE(UIManager::ActivePopupType().has_value());
    // Runs past another full delay after the closing, so a timer left running would show up as a
    // second click.
    H.Seconds(2);
    EXPECT_EQ(NextClicks, 1);
}

TEST_F(LevelEndTest, AFailedLevelGoesOnWithoutConfetti) {
    ASSERT_TRUE(H.FailCurrentLevel());
    // A failed level does not bring this popup straight away: the offer that comes first has to be
    // declined, and the popup may then take up to 2 seconds.
    ASSERT_TRUE(H.PressNoThanks());
    ASSERT_TRUE(H.StepUntil([] { return LevelEnd().IsOpen(); }, 2.0));
    EXPECT_FALSE(LevelEnd().LastLevelWon());
    EXPECT_EQ(TextOf(LevelEnd()._resultText), "Level failed");
    // The failure badge, never the gold star.
    EXPECT_TRUE(Shown(LevelEnd()._failedBadge));
    EXPECT_FALSE(Shown(LevelEnd()._wonBadge));
    EXPECT_FALSE(ConfettiPlays());
    ASSERT_TRUE(H.StepUntil([&] { return NextClicks > 0; }, 3.0));
    // Failing still moves on from level 1: the level number becomes 2, and CurrentLevel reads 1 at
    // the same moment.
    EXPECT_EQ(H.LevelNumber(), 2);
    EXPECT_EQ(Managers::GameDataManager::CurrentLevel(), 1);
}

TEST_F(LevelEndTest, TheWaitIsGameTimeSoAStoppedGameWaits) {
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_GE(StepToOpeningFinished(), 0);
    // Stopped right after the opening finished, so nearly the whole delay is still to run. Three
    // seconds of frames follow, and a wait on unscaled time would go on during them.
    engine::Time::SetTimeScale(0);
    H.Seconds(3);
    EXPECT_EQ(NextClicks, 0);
    EXPECT_TRUE(LevelEnd().IsOpen());
    engine::Time::SetTimeScale(1);
    // Slightly more than the one-second delay, now that game time runs again.
    H.Seconds(1.1);
    EXPECT_EQ(NextClicks, 1);
}

TEST_F(LevelEndTest, ASecondOpeningFinishedStillGoesOnOnce) {
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_GE(StepToOpeningFinished(), 0);
    // Half a second into the delay the event is sent again. The 2.5 seconds after it cover both
    // possible ends, 1.0 s for the first timer and 1.5 s for a restarted one, so two timers would
    // give two clicks.
    H.Seconds(0.5);
    LevelEnd().OnAnimEventOccured(std::string(LevelEndPopupUI::OpeningFinishedEvent)); // replayed opening
    H.Seconds(2.5);
    EXPECT_EQ(NextClicks, 1);
    EXPECT_EQ(H.LevelNumber(), 2);
}

TEST_F(LevelEndTest, TheNextButtonGoesOnAtOnceAndOnlyOnce) {
    ASSERT_TRUE(H.WinCurrentLevel());
    H.Seconds(0.2);
    auto* next = LevelEnd().GetGameObject()->Find("Card/NextButton")->GetComponent<engine::ui::Button>();
    ASSERT_NE(next, nullptr);
    next->Press();
    // No frame runs between the presses or before the check: the first press goes on within the
    // call itself, and the second has to be ignored.
    next->Press();
    EXPECT_EQ(NextClicks, 1);
    // Long enough for the automatic delay to run out as well; the press must have cancelled it or
    // made it harmless.
    H.Seconds(2.5);
    EXPECT_EQ(NextClicks, 1);
    EXPECT_EQ(H.LevelNumber(), 2);
}

// One way to open the popup: the value handed over, whether it must count as a win, and whether an
// error must be logged for it.
struct ParameterCase {
    const char* Name;
    std::any Parameters;
    bool Won;
    bool Logged;
};

TEST_F(LevelEndTest, ParametersThatAreNotCompletionParametersCountAsAFailedLevel) {
    // Two shapes are understood, the completion struct and a list whose first entry is a bool. The
    // list starting with 1 fails because an int inside std::any is not a bool and is not
    // converted.
    const ParameterCase cases[] = {
        {"completion, won", Managers::LevelCompletionParameters{true, false}, true, false},
        {"completion, failed", Managers::LevelCompletionParameters{false, false}, false, false},
        {"objects, won", std::vector<std::any>{true, false}, true, false},
        {"objects, first not a flag", std::vector<std::any>{1, false}, false, true},
        {"objects, empty", std::vector<std::any>{}, false, true},
        {"a text", std::string("won"), false, true},
        {"none", std::any(), false, true},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture log;
        UI().ChangeToPopup(PopupTypes::LevelEndPopup, c.Parameters);
        EXPECT_TRUE(LevelEnd().IsOpen());
        EXPECT_EQ(LevelEnd().LastLevelWon(), c.Won);
        EXPECT_EQ(ConfettiPlays(), c.Won);
        EXPECT_EQ(log.Contains("LevelEndPopupUI:", engine::LogLevel::Error), c.Logged);
        // No frame is stepped inside the loop, so the go-on delay cannot run out for these cases
        // and NextClicks is still 0 when the last popup opens. The confetti is a separate
        // transition and is closed on its own.
        UI().CloseCurrentPopup();
        StopConfetti();
    }
    // A popup opened with bad parameters still carries the player on.
    UI().ChangeToPopup(PopupTypes::LevelEndPopup, 42);
    ASSERT_TRUE(H.StepUntil([&] { return NextClicks > 0; }, 3.0));
    EXPECT_EQ(NextClicks, 1);
}

} // namespace
} // namespace heist::testing
