// Every level is won by its scripted solution, alone under the harness; the
// minigame level index wraps around the level list.
#include "content/Autoplay.h"
#include "content/MiniGameScene.h"
#include "tests/content/minigames/DrawEscape/DrawEscapeFixture.h"

namespace heist::testing {
namespace {

class DrawEscapeScript : public DrawEscapeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(DrawEscapeScript, TheSolutionWinsTheLevel) {
    Start(GetParam());
    PlayScript(true);
    // Stops here when the level never ended, because the next check dereferences the optional.
    ASSERT_TRUE(FinishedWith().has_value()) << "the level did not end; thief at " << ThiefAt().x << ", "
                                            << ThiefAt().z << " stage " << Level()->CurrentStageIndex();
    EXPECT_TRUE(*FinishedWith());
    EXPECT_FALSE(Thief()->IsCaught);
    // Stage indexes count from zero, so a level of two rooms has to end on index 1. A win reported
    // from an earlier room fails here.
    EXPECT_EQ(Level()->CurrentStageIndex(), int(Level()->_stages.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, DrawEscapeScript, ::testing::Values(0, 1, 2, 3));

class DrawEscapeLevelIndex : public DrawEscapeFixture {};

TEST_F(DrawEscapeLevelIndex, TheMinigameLevelIndexWrapsAroundTheLevelList) {
    // The list holds four levels, so index 4 wraps to 0, and 25 leaves a remainder of 1 after six
    // rounds.
    struct Case {
        int Index, Level;
    } cases[] = {{0, 0}, {3, 3}, {4, 0}, {25, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Index);
        // gtest has already run SetUp once for this test, so each case first tears that level down
        // and starts on a fresh engine. gtest's own TearDown cleans up after the last case.
        TearDown();
        SetUp();
        Start(c.Index);
        ASSERT_NE(Level(), nullptr);
        auto* tag = Level()->GetComponent<DEC::DrawEscapeLevelTag>();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->LevelIndex, c.Level);
        EXPECT_EQ(Level()->GetGameObject()->Parent(), Game()->GetGameObject()) << "built under the minigame";
    }
}

// What `heist --headless --autoplay --minigame DrawEscape --levels 4` runs.
TEST_F(DrawEscapeLevelIndex, AutoplayAloneWinsEveryLevelInTurn) {
    std::vector<std::pair<int, bool>> ends;
    content::MiniGameRun run;
    run.Kind = Managers::MiniGameTypes::DrawEscape;
    run.Levels = content::LevelsOfKind(run.Kind);
    ASSERT_EQ(run.Levels, (std::vector<int>{0, 1, 2, 3}));
    run.OnLevelEnd = [&](int level, bool won) { ends.push_back({level, won}); };
    content::PrepareMiniGameRun(run);
    engine::SceneManager::LoadSceneNow(content::MiniGameSceneName);
    content::Autoplay autoplay(0);
    // Stops at the fourth end or after the time limit. The exact comparison below then checks the
    // order of the levels and that none was lost.
    ASSERT_TRUE(StepUntil(
        [&] {
            autoplay.Step();
            return ends.size() >= 4;
        },
        240));
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}, {3, true}}));
}

} // namespace
} // namespace heist::testing
