// The scripted player solves every authored level by drags alone.
#include "tests/content/minigames/KeyDots/KeyDotsContentFixture.h"

namespace heist::testing {
namespace {

// An empty subclass that gives these tests a suite name of their own.
class KeyDotsScript : public KeyDotsContentFixture {};

TEST_F(KeyDotsScript, EveryLevelIsSolvedByDraggingThePinsToTheirGhosts) {
    for (int level = 0; level < KDC::LevelCount; ++level) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        // SetUp and TearDown leave these two fields alone. Without clearing them, Play would
        // return at once on the previous level's result and the score would add up across levels.
        _finished.reset();
        Score = 0;
        Start(level);
        ASSERT_NE(Level(), nullptr);
        EXPECT_FALSE(Level()->Completed());
        ASSERT_TRUE(Play([&] { return _finished.has_value(); }));
        EXPECT_EQ(_finished, std::optional<bool>(true));
        EXPECT_EQ(Score, 30);
    }
}

} // namespace
} // namespace heist::testing
