// Every street, played by its scripts through touches: the winning one
// reaches the finish line past every officer, the losing one is arrested.
#include "tests/content/minigames/ThiefRunner/ThiefRunnerFixture.h"

namespace heist::testing {
namespace {

class ThiefRunnerScript : public ThiefRunnerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ThiefRunnerScript, TheWinningScriptReachesTheFinishAndTheLosingOneIsArrested) {
    int street = GetParam();
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "lose");
        TearDown();
        SetUp();
        Start(street);
        ASSERT_TRUE(PlayScript(win, [&] { return FinishedWith().has_value(); }));
        EXPECT_EQ(*FinishedWith(), win);
        EXPECT_EQ(Gameplay()->DecidedOutcome(),
                  win ? ThiefRunner_Gameplay::Outcome::Won : ThiefRunner_Gameplay::Outcome::Caught);
    }
}

INSTANTIATE_TEST_SUITE_P(Streets, ThiefRunnerScript, ::testing::Values(0, 1, 2));

} // namespace
} // namespace heist::testing
