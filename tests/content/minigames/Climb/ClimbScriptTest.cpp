// Every level, played by its scripts through touches: the winning one jumps
// from each facing tip to the goal, the losing one walks into the wire.
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"
#include "tests/content/minigames/Climb/ClimbFixture.h"

namespace heist::testing {
namespace {

class ClimbScript : public ClimbFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ClimbScript, TheWinningScriptReachesTheGoalAndTheLosingOneTouchesTheWire) {
    int level = GetParam();
    const auto& plan = CC::Levels()[size_t(level)];
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "lose");
        TearDown();
        SetUp();
        Start(level);
        ASSERT_TRUE(PlayScript(win, [&] { return FinishedWith().has_value(); }));
        EXPECT_EQ(*FinishedWith(), win);
        EXPECT_EQ(Game()->DecidedOutcome(),
                  win ? Climb_Minigame::Outcome::Won : Climb_Minigame::Outcome::Failed);
        EXPECT_EQ(Gameplay()->currentHolderIndex, win ? int(plan.Beams.size()) - 1 : plan.Wire);
        // The coins hang on the winning way: the climb takes every one.
        if (win) {
            auto* level = Gameplay()->CurrentLevel()->GetGameObject();
            for (auto* coin : level->GetComponentsInChildren<ThiefRunner_Collectibles>(true))
                EXPECT_TRUE(coin->Collected()) << coin->GetGameObject()->Name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ClimbScript, ::testing::Values(0, 1));

} // namespace
} // namespace heist::testing
