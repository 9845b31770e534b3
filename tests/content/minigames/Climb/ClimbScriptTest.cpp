// Every level, played by its scripts through touches: the winning one jumps
// from each facing tip to the goal, the losing one walks into the wire; the
// harness plays them alone by the minigame's name.
#include "content/Autoplay.h"
#include "content/MiniGameContent.h"
#include "content/MiniGameScene.h"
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
        ASSERT_TRUE(PlayScript(win, [&] { return FinishedWith.has_value(); }));
        EXPECT_EQ(*FinishedWith, win);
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

using ClimbAlone = ClimbFixture;

// What `heist --headless --autoplay --minigame Climb --levels 4` runs: no kind, its own template.
TEST_F(ClimbAlone, AutoplayFindsTheScriptByTheMinigameAndWinsEveryLevelInTurn) {
    const content::MiniGameContent* alone = content::FindHarnessMiniGameContent(CC::MiniGameName);
    ASSERT_NE(alone, nullptr);
    std::vector<std::pair<int, bool>> ends;
    content::MiniGameRun run;
    run.Template = alone->Template;
    run.Levels = {0, 1};
    run.OnLevelEnd = [&](int level, bool won) { ends.push_back({level, won}); };
    content::PrepareMiniGameRun(run);
    engine::SceneManager::LoadSceneNow(content::MiniGameSceneName);
    content::Autoplay autoplay(0);
    ASSERT_TRUE(StepUntil(
        [&] {
            autoplay.Step();
            return ends.size() >= 4;
        },
        240));
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {0, true}, {1, true}}));
}

} // namespace
} // namespace heist::testing
