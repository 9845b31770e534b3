// The lives on screen: three car icons, one greyed out a crash, as the
// losing script drives into the traffic of its lane.
#include "tests/content/minigames/Getaway/GetawayFixture.h"

#include "content/minigames/Getaway/GetawayArt.h"
#include "content/minigames/Getaway/GetawayLives.h"

namespace heist::testing {
namespace {

TEST_F(GetawayFixture, TheLivesShownFollowTheCrashesDownToNone) {
    Start(0);
    auto* lives = engine::Scene::FindObjectOfType<GWC::GetawayLives>(true);
    ASSERT_NE(lives, nullptr);
    ASSERT_EQ(lives->Icons.size(), size_t(3 * lives->PartsPerLife));
    auto red = [&] {
        int n = 0;
        for (auto& icon : lives->Icons)
            n += icon->Color == GWC::Palette::LifeOn ? 1 : 0;
        return n / lives->PartsPerLife;
    };
    Frame();
    EXPECT_EQ(red(), 3);
    for (int crash = 1; crash <= 3; ++crash) {
        SCOPED_TRACE(crash);
        ASSERT_TRUE(PlayScript(false, [&] { return Chase()->CurrentCrash() == crash; }));
        Frame();
        EXPECT_EQ(lives->LivesLeft(), 3 - crash);
        EXPECT_EQ(red(), 3 - crash);
    }
}

} // namespace
} // namespace heist::testing
