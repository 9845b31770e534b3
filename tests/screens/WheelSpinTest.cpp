// Where a wheel's draws stop it: the slice under the pointer and the angle turned to.
#include "screens/MicroGames/WheelOfFortune/Wheel.h"

#include <gtest/gtest.h>

using MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts::Wheel;

TEST(WheelSpin, ADrawOfRSixthsStopsOnTheSliceCountedBackwards) {
    const int expected[] = {0, 5, 4, 3, 2, 1};
    for (int r = 0; r < Wheel::SliceCount; ++r)
        EXPECT_EQ(Wheel::SliceIndexFor(r), expected[r]) << "r = " << r;
}

TEST(WheelSpin, TheFinalAngleIsWholeClockwiseTurnsPlusTheSliceMiddleAndTheJitter) {
    struct Case {
        int R, A;
        float J, Z;
    };
    const Case cases[] = {
        {0, 2, 0, -750}, {1, 3, 10, -1180}, {5, 4, -22.5f, -1747.5f}, {3, 2, 22.5f, -952.5f}};
    for (const Case& c : cases) {
        float z = Wheel::FinalAngle(c.R, c.A, c.J);
        EXPECT_FLOAT_EQ(z, c.Z);
        // Clockwise past the whole turns: the slice middle (30 + 60r) give or take the jitter.
        EXPECT_FLOAT_EQ(-z - 360.0f * float(c.A), 30.0f + 60.0f * float(c.R) + c.J);
    }
}
