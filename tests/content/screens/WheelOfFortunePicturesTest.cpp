// What a player sees of the wheel of fortune, rendered offscreen: the free
// wheel waiting for its spin, and the golden mega wheel just stopped with
// the locked item's slice under the pointer.
#include "ads/QG_AdUtility.h"
#include "engine/math/Random.h"
#include "game/Config/GameConfig.h"
#include "tests/content/screens/ScreenPictureSupport.h"
#include "tests/content/screens/WheelTestSupport.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

using wheel::Up;

class WheelOfFortunePictures : public ScreenPictures {
protected:
    // The wheel opens before the first level.
    void StartOn(const char* order) {
        ASSERT_TRUE(heist::testing::UsePlaceholderCards(order));
        Start(360, 780);
        engine::Random::InitState(11);
    }
    void TapOn(engine::GameObject* go) { wheel::TapOn(H, go); }
};

TEST_F(WheelOfFortunePictures, TheFreeWheelWaitsForItsSpin) {
    StartOn("\"3Pa\"");
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(Up(), nullptr);
    ASSERT_TRUE(wheel::WaitReady(H));
    H.Seconds(0.5); // the turn button's entrance is over too
    Expect("wheel_free_ready_9x19_5");
}

TEST_F(WheelOfFortunePictures, TheMegaWheelStopsWithTheItemUnderThePointer) {
    StartOn("\"3Ya\"");
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(Up(), nullptr);
    ASSERT_TRUE(wheel::WaitReady(H));
    TapOn(Up()->CurrentLevel()->TurnButton->GetGameObject());
    ASSERT_TRUE(wheel::WaitReady(H));
    ASSERT_TRUE(Up()->CurrentIsRewarded());
    ASSERT_TRUE(H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 20.0));
    ASSERT_TRUE(GameHarness::ScriptRewardedShows({"watch"}));
    wheel::wf::RewardedWheel* mega = Up()->CurrentLevel()->RewardedWheel.Get();
    ASSERT_TRUE(mega->CarriesItem());
    TapOn(Up()->CurrentLevel()->RewardedButton->GetGameObject());
    // Stopped: the celebration comes up as the slice starts to fly out.
    ASSERT_TRUE(H.StepUntil([&] { return mega->Particles->ActiveSelf(); }, 10.0));
    EXPECT_EQ(mega->SelectedSlice(), mega->Slices.front().Get());
    Expect("wheel_mega_stopped_9x19_5");
}

} // namespace
} // namespace heist::testing
