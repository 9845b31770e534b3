// The scripted player wins every authored level by digging from the
// collected ball to the cup, converting the plain balls on the way.
#include "tests/content/minigames/SafeExplode/SafeExplodeContentFixture.h"

namespace heist::testing {
namespace {

class SafeExplodeScript : public SafeExplodeContentFixture {};

TEST_F(SafeExplodeScript, EveryLevelIsWonByDiggingFromTheCollectedBallToTheCup) {
    for (int level = 0; level < int(SEC::Levels().size()); ++level) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        Start(level);
        ASSERT_NE(Level(), nullptr);
        int before = CollectedCount();
        ASSERT_TRUE(Play([&] { return _finished.has_value(); }));
        EXPECT_EQ(_finished, std::optional<bool>(true));
        EXPECT_EQ(Score, 100);
        EXPECT_GT(CollectedCount(), before) << "the plain balls on the way were converted";
    }
}

} // namespace
} // namespace heist::testing
