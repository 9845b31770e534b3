// The scripted player wins both rooms by tapping loot until the bag is full;
// the finish comes 1 s after the full bag's theft clip, paying 120.
#include "tests/content/minigames/HouseRobbery/HouseRobberyContentFixture.h"

#include "engine/time/Time.h"

namespace heist::testing {
namespace {

using HouseRobberyScript = HouseRobberyContentFixture;

TEST_F(HouseRobberyScript, EveryRoomIsWonByFillingTheBag) {
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        Start(level);
        double scoredAt = -1;
        ASSERT_TRUE(Play([&] {
            if (scoredAt < 0 && !Scores.empty()) scoredAt = engine::Time::ScaledTimeAsDouble();
            return FinishedWith.has_value();
        }));
        EXPECT_EQ(FinishedWith, std::optional<bool>(true));
        EXPECT_EQ(Scores, std::vector<int>{HouseRobberyManager::WinScore});
        EXPECT_GE(float(Game()->CurrentWeight()), Game()->_maxWeight);
        EXPECT_NEAR(engine::Time::ScaledTimeAsDouble() - scoredAt, HouseRobberyManager::FinishDelaySeconds,
                    0.05);
        EXPECT_FLOAT_EQ(Game()->_weightBar->Image()->FillAmount(), 1.0f);
    }
}

} // namespace
} // namespace heist::testing
