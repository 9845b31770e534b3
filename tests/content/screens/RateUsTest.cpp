// The rate-us prompt: which attempts open it, its saved counters and state,
// its two answers, and closing even when its ending animation says nothing.
#include "engine/anim/AnimatorController.h"
#include "engine/store/Store.h"
#include "game/Config/GameConfig.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <vector>

namespace heist::testing {
namespace {

// Calls Enable on the rate-us prompt the way the game does at each attempt, and checks whether the
// overlay opens and what is saved. Three store keys carry the memory between attempts: the attempt
// count, the show count and a final state that stops further prompts. Tests set the interval in
// GameConfig before calling Enable. An answer starts the ending animation, and the overlay closes
// after it, so tests step time between a press and the check for closing.
class RateUsTest : public ScreensTest {
protected:
    void SetUp() override { H.Boot(); }
    static bool PromptOpen() { return UIManager::IsOverlayOpen(OverlayTypes::AndroidRateUsOverlayUI); }
    // The default of -100 tells a key that was never saved apart from one saved as 0.
    static int Saved(std::string_view key) { return engine::Store::GetInt(key, -100); }
    // The attempts (from 0) at which `calls` calls open the prompt, closing it after each.
    std::vector<int> OpeningAttempts(int x, int calls) {
        GameConfig::SetRateUsShowInEachXCall(x);
        std::vector<int> opened;
        for (int i = 0; i < calls; ++i) {
            RateUs().Enable();
            if (PromptOpen()) opened.push_back(i);
            // Closed through the UI rather than by a button, so no answer is recorded and the next
            // attempt starts from a closed prompt.
            UI().CloseOverlay(OverlayTypes::AndroidRateUsOverlayUI);
        }
        return opened;
    }
    // Swaps the prompt's animations for these (to take parts away).
    void UseController(const char* json) {
        auto result = engine::AnimatorController::FromJsonText(json, "test");
        ASSERT_TRUE(result.Ok()) << result.Error;
        RateUs()._animator->SetController(result.Controller);
    }
    engine::ui::Button& NoThanks() { return *RateUs()._noThanksButton; }
    engine::ui::Button& Rate() { return *RateUs()._rateButton; }
};

// An interval, and which of seven attempts, counted from 0, must open the prompt with it.
struct EveryX {
    int X;
    std::vector<int> Opens;
};

TEST_F(RateUsTest, ThePromptOpensOnTheFirstAttemptAndEveryXthAfter) {
    // With 3, attempts 0, 3 and 6 open it; with 4, attempts 0 and 4, as 8 lies beyond the seven
    // calls. An interval of -1 behaves like 1, and 0 allows just the first attempt.
    const EveryX cases[] = {
        {3, {0, 3, 6}}, {1, {0, 1, 2, 3, 4, 5, 6}}, {-1, {0, 1, 2, 3, 4, 5, 6}}, {0, {0}}, {4, {0, 4}}};
    for (const EveryX& c : cases) {
        SCOPED_TRACE(c.X);
        // Clears the saved counters, so that attempt 0 of each case really is a first attempt.
        engine::Store::DeleteAll();
        EXPECT_EQ(OpeningAttempts(c.X, 7), c.Opens);
        EXPECT_EQ(Saved(AndroidRateUs::AttemptCountKey), 7);
        EXPECT_EQ(Saved(AndroidRateUs::ShowCountKey), int(c.Opens.size()));
        EXPECT_EQ(Saved(AndroidRateUs::StateKey), -100) << "nothing final happened";
    }
}

TEST_F(RateUsTest, AfterMaxShowingsItStopsForGood) {
    // With interval 1 each attempt would open the prompt, so the limit of 2 alone stops attempts 2
    // to 4.
    RateUs()._maxShowCount = 2;
    EXPECT_EQ(OpeningAttempts(1, 5), (std::vector<int>{0, 1}));
    EXPECT_EQ(Saved(AndroidRateUs::StateKey), AndroidRateUs::ShownEnough);
    EXPECT_EQ(Saved(AndroidRateUs::ShowCountKey), 2);
    EXPECT_EQ(Saved(AndroidRateUs::AttemptCountKey), 2) << "later calls count nothing";
}

TEST_F(RateUsTest, RateIsFinalAndClosesThePromptAfterItsEnding) {
    GameConfig::SetRateUsShowInEachXCall(1);
    RateUs().Enable();
    ASSERT_TRUE(PromptOpen());
    H.Seconds(0.6);
    Rate().Press();
    // The state is saved by the press itself, before a frame has run, so it does not depend on the
    // ending being played through.
    EXPECT_EQ(Saved(AndroidRateUs::StateKey), AndroidRateUs::Rated);
    // The animator needs a frame to enter the ending state.
    H.Frame();
    EXPECT_EQ(StateOf(RateUs()._animator), "Rate_Us_Ending");
    EXPECT_TRUE(PromptOpen()) << "the ending plays first";
    H.Seconds(0.4);
    EXPECT_FALSE(PromptOpen());
    EXPECT_FALSE(RateUs().IsOpen());

    // Once rated, an attempt neither opens the prompt nor counts: the attempt count stays at 1.
    RateUs().Enable();
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(Saved(AndroidRateUs::AttemptCountKey), 1);
}

TEST_F(RateUsTest, NoThanksClosesAndTheButtonsActOnceAShowing) {
    GameConfig::SetRateUsShowInEachXCall(1);
    RateUs().Enable();
    H.Seconds(0.6);
    // Both presses come without a frame between them. If the second one acted, the state would be
    // saved as rated and the prompt could not come back below.
    NoThanks().Press();
    Rate().Press(); // the ending plays: neither button acts again
    H.Seconds(0.4);
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(Saved(AndroidRateUs::StateKey), -100);
    // It comes again on the next attempt.
    RateUs().Enable();
    EXPECT_TRUE(PromptOpen());
}

TEST_F(RateUsTest, AnAttemptWhileOpenCountsWithoutOpeningTwice) {
    GameConfig::SetRateUsShowInEachXCall(1);
    int opened = 0;
    RateUs().Opened.Attach([&] { ++opened; });
    RateUs().Enable();
    // The second call finds the prompt open. Both saved counters still rise to 2, so the show
    // count can run ahead of the Opened events.
    RateUs().Enable();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Saved(AndroidRateUs::AttemptCountKey), 2);
    EXPECT_EQ(Saved(AndroidRateUs::ShowCountKey), 2);
}

TEST_F(RateUsTest, AnEndingWithoutItsEventStillClosesAfterItsLength) {
    // The ending lasts 0.5 s and never reports its end.
    UseController(R"({"parameters": [{"name": "Direction", "type": "Float", "default": 1}],
        "clips": {"Opening": {"length": 0.2}, "Ending": {"length": 0.5}},
        "layers": [{"name": "Base", "defaultState": "Rate_Us_Opening", "states": [
            {"name": "Rate_Us_Opening", "clip": "Opening", "speedParameter": "Direction"},
            {"name": "Rate_Us_Ending", "clip": "Ending", "speedParameter": "Direction"}]}]})");
    GameConfig::SetRateUsShowInEachXCall(1);
    RateUs().Enable();
    H.Seconds(0.3);
    NoThanks().Press();
    // The ending clip lasts 0.5 s from the press. After 0.4 s the prompt must still be up, and
    // after 0.55 s it must be gone, closed by the clip's length since these clips carry no events.
    H.Seconds(0.4);
    EXPECT_TRUE(PromptOpen());
    H.Seconds(0.15);
    EXPECT_FALSE(PromptOpen());
}

TEST_F(RateUsTest, WithoutAnEndingStateThePromptClosesAtOnce) {
    UseController(R"({"clips": {"Opening": {"length": 0.2}},
        "layers": [{"name": "Base", "defaultState": "Rate_Us_Opening",
                    "states": [{"name": "Rate_Us_Opening", "clip": "Opening"}]}]})");
    GameConfig::SetRateUsShowInEachXCall(1);
    RateUs().Enable();
    H.Seconds(0.3);
    // With no ending state there is nothing to wait for, so the prompt closes within the press,
    // without a frame.
    NoThanks().Press();
    EXPECT_FALSE(PromptOpen());
}

TEST_F(RateUsTest, CompletedLevelsOfferThePromptFromTheConfiguredLevelOn) {
    // Winning level 1 is below the threshold and opens nothing; winning level 2 reaches it.
    // Interval 1 keeps the attempt counting from hiding the prompt.
    GameConfig::SetShowRateUsAfterLevel(2);
    GameConfig::SetRateUsShowInEachXCall(1);
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_FALSE(PromptOpen());
    ASSERT_TRUE(H.WaitForNextLevel());
    ASSERT_TRUE(H.WinCurrentLevel());
    EXPECT_TRUE(PromptOpen());
    // It stays over the next level until answered, and blocks touches meanwhile.
    ASSERT_TRUE(H.WaitForNextLevel());
    EXPECT_TRUE(PromptOpen());
    H.Seconds(0.5);
    // The tap would reach level 3 if the prompt let it through; a second later that level must
    // still be unfinished.
    H.Tap();
    H.Seconds(1);
    EXPECT_EQ(H.LevelNumber(), 3);
    EXPECT_FALSE(H.Current()->IsFinished());
}

} // namespace
} // namespace heist::testing
