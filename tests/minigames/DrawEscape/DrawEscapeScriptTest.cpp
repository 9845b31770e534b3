// Every level is won by its scripted solution, alone under the harness.
#include "tests/minigames/DrawEscape/DrawEscapeFixture.h"

namespace heist::testing {
namespace {

class DrawEscapeScript : public DrawEscapeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(DrawEscapeScript, TheSolutionWinsTheLevel) {
    Start(GetParam());
    PlayScript(true);
    // Fatal on purpose: the next check dereferences the optional, which must hold a value by then.
    ASSERT_TRUE(FinishedWith().has_value()) << "the level did not end; thief at " << ThiefAt().x << ", " << ThiefAt().z
                                            << " stage " << Level()->CurrentStageIndex();
    EXPECT_TRUE(*FinishedWith());
    EXPECT_FALSE(Thief()->IsCaught);
    // Indices start at zero, so a level of three stages has to end on index 2; a finish reported
    // from an earlier stage fails here.
    EXPECT_EQ(Level()->CurrentStageIndex(), int(Level()->_stages.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, DrawEscapeScript, ::testing::Values(0, 1, 2, 3));

} // namespace
} // namespace heist::testing
