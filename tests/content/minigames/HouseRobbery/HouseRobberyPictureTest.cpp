// What a player sees, rendered offscreen and compared with the stored
// pictures a person has looked at: the living room after one theft, the
// labels turned to the camera and the bag's bar part full, on a 9:19.5
// phone and on a 3:4 one.
#include "tests/content/minigames/HouseRobbery/HouseRobberyContentFixture.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

class HouseRobberyPicture : public HouseRobberyContentFixture {
public:
    // Plays until the first valuable's theft clip is over and the bar has moved.
    void OneTheft() {
        ASSERT_TRUE(Play([&] { return Game()->CurrentWeight() > 0; }));
        _player.reset();
        Seconds(0.8);
        EXPECT_GT(Game()->_weightBar->Image()->FillAmount(), 0.1f);
        EXPECT_LT(Game()->_weightBar->Image()->FillAmount(), 1.0f);
    }
};

TEST_F(HouseRobberyPicture, TheLivingRoomWithItsLabelsAndThePartFullBag) {
    if (!StartOffscreen(360, 780))
        GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << OffscreenSkip;
    Start(0);
    OneTheft();
    EXPECT_TRUE(MatchesGolden(Picture(), "tests/content/minigames/HouseRobbery/golden", "LivingRoom"));
}

TEST_F(HouseRobberyPicture, TheBedroomOnAWideScreen) {
    if (!StartOffscreen(480, 640))
        GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << OffscreenSkip;
    Start(1);
    OneTheft();
    EXPECT_TRUE(MatchesGolden(Picture(), "tests/content/minigames/HouseRobbery/golden", "Bedroom"));
}

} // namespace
} // namespace heist::testing
