// The scripted player wins every authored level by dragging the tool
// through the activators, on the minigame's own template.
#include "tests/content/minigames/LaserCutter/LaserCutterContentFixture.h"

namespace heist::testing {
namespace {

class LaserCutterScript : public LaserCutterContentFixture {};

TEST_F(LaserCutterScript, EveryLevelIsWonByDraggingThroughItsActivators) {
    // The fixture's set-up runs once per test, not once per level, so each pass tears the last
    // level down and builds a new one. On the first pass this throws away the set-up made before
    // the body.
    for (int level = 0; level < int(LCC::Levels().size()); ++level) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        Start(level);
        ASSERT_NE(Level(), nullptr);
        // Taken before the play, so the check at the end compares the fired activators with the
        // count the level started with.
        int count = Level()->_activatedClipperCount;
        ASSERT_TRUE(Play([&] { return _finished.has_value(); }));
        EXPECT_EQ(_finished, std::optional<bool>(true));
        EXPECT_EQ(Score, 150);
        EXPECT_EQ(FiredCount(), count) << "the tool goes away at the count";
    }
}

TEST_F(LaserCutterScript, TheVacuumCellsLeaveWithThePlunger) {
    // Stays -1 when no level has vacuum cells, which fails the check below. The loop does not stop
    // at a match, so the last such level is the one played.
    int vacuumLevel = -1;
    for (size_t i = 0; i < LCC::Levels().size(); ++i)
        if (!LCC::Levels()[i].VacuumCells.empty()) vacuumLevel = int(i);
    ASSERT_GE(vacuumLevel, 0);
    Start(vacuumLevel);
    auto& cells = LCC::Levels()[size_t(vacuumLevel)].VacuumCells;
    ASSERT_EQ(Level()->objectsToVacuum.size(), cells.size());
    // Kept from before the play: the first block must end more than one unit above this height,
    // not merely be re-parented.
    float startY = Level()->objectsToVacuum[0]->Position().y;
    ASSERT_TRUE(Play([&] { return _finished.has_value(); }));
    auto* plunger = Level()->_plungerObject.Get();
    for (auto& block : Level()->objectsToVacuum)
        EXPECT_EQ(block->Parent(), plunger->GetTransform());
    EXPECT_GT(Level()->objectsToVacuum[0]->Position().y, startY + 1.0f) << "carried off";
}

} // namespace
} // namespace heist::testing
