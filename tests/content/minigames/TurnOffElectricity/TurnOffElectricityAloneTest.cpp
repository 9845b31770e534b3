// TurnOffElectricity's template played alone: the intro shows the tablet,
// the scripted solution cuts the three cables and the outro wins the level.
#include "tests/content/minigames/TurnOffElectricity/TurnOffElectricityContentFixture.h"

namespace heist::testing {
namespace {

using TurnOffElectricityAlone = TurnOffElectricityContentFixture;

TEST_F(TurnOffElectricityAlone, TheScriptedSolutionWinsTheLevelAfterTheOutro) {
    Start();
    ASSERT_TRUE(WaitForTablet()) << "the intro shows the tablet and stops the scene animator";
    EXPECT_TRUE(engine::Vector3::Distance(Game()->Camera->GetTransform()->LocalPosition(),
                                          Game()->_tabletViewPosition) < 0.01f)
        << "the intro ends at the tablet view";
    EXPECT_FALSE(Game()->_thiefAnimator->Enabled());
    ASSERT_TRUE(Play([&] { return _finished.has_value(); }, 30.0))
        << "index " << Volts()->Index << " score " << Score;
    EXPECT_EQ(_finished, true);
    EXPECT_EQ(Score, 210);
    EXPECT_EQ(Volts()->Index, 3);
    EXPECT_FALSE(Game()->_tablet->ActiveSelf()) << "the outro hid the tablet";
}

} // namespace
} // namespace heist::testing
