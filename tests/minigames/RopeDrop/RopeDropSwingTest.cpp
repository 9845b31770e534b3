// The thief's swing on the stepped clock: the push and its return while
// held, a release's proportional way back, the wall's z and the one-frame
// tap that must not leave a push running by itself.
#include "tests/minigames/RopeDrop/RopeDropRig.h"

#include <cmath>

namespace heist::testing {
namespace {

using RopeDropSwing = RopeDropRig;

TEST_F(RopeDropSwing, TheSwingDepthIsTheAbsoluteZAPushGoesTo) {
    struct Case {
        float WallZ, PushZ;
    };
    for (Case c : {Case{0, -15}, Case{5, -20}, Case{-3, -12}}) {
        SCOPED_TRACE(c.WallZ);
        TearDown();
        SetUp();
        Start({c.WallZ, {}});
        EXPECT_FLOAT_EQ(Thief()->StartZ(), c.WallZ);
        EXPECT_FLOAT_EQ(Thief()->SwingZ(), c.PushZ);
        Press();
        EXPECT_FLOAT_EQ(Thief()->TargetMovementPosition().z, c.PushZ);
        EXPECT_FLOAT_EQ(Thief()->TargetMovementPosition().y, -25.0f);
    }
}

TEST_F(RopeDropSwing, HeldThePushTurnsBackWithFifteenLeftAndPushesAgainAtTheWall) {
    Start();
    Press();
    // 10 of the 25 down (1.25 s for all of it): the return starts at 0.5 s.
    double turn = TimeUntil([&] { return TutoClosings > 0; });
    EXPECT_NEAR(turn, 0.5, 2 * Dt);
    EXPECT_NEAR(At().y, -10.0f, 0.5f);
    EXPECT_NEAR(At().z, -6.0f, 0.3f);
    EXPECT_FLOAT_EQ(Thief()->TargetMovementPosition().y, -25.0f) << "the return keeps the push's height";
    // Back at the wall in 0.5 s, and off again with no new press.
    double back = TimeUntil([&] { return Thief()->TargetMovementPosition().y < -26.0f; });
    EXPECT_NEAR(back, 0.5, 2 * Dt);
    EXPECT_NEAR(At().y, -25.0f, 0.5f);
    EXPECT_NEAR(At().z, 0.0f, 0.3f);
    EXPECT_TRUE(Thief()->IsSwinging());
    EXPECT_FLOAT_EQ(Thief()->TargetMovementPosition().y, -50.0f);
    EXPECT_GT(Strand()->Position(7).y, Strand()->Position(0).y - 60.0f) << "the rope still holds him";
}

TEST_F(RopeDropSwing, AReleaseReturnsAtTheHeightReachedInTimeProportionalToTheDepth) {
    // 0.75 s for the full 15 of depth; less for less.
    for (double hold : {0.1, 0.25, 0.45}) {
        SCOPED_TRACE(hold);
        TearDown();
        SetUp();
        Start();
        Press();
        Seconds(hold);
        engine::Vector3 at = At();
        ASSERT_LT(at.z, -0.5f);
        Lift();
        EXPECT_TRUE(Thief()->IsSwinging());
        double expected = 0.75 / 15.0 * double(-at.z);
        double back = TimeUntil([&] { return !Thief()->IsSwinging(); });
        EXPECT_NEAR(back, expected, 2 * Dt);
        EXPECT_FLOAT_EQ(At().z, 0.0f);
        EXPECT_NEAR(At().y, at.y, 1e-4f) << "the descent stops where the finger lifted";
        Seconds(1.0);
        EXPECT_FALSE(Thief()->IsSwinging()) << "no second push without a press";
        EXPECT_NEAR(At().y, at.y, 1e-4f);
        EXPECT_EQ(TutoClosings, 0) << "a released push never turned back by itself";
    }
}

TEST_F(RopeDropSwing, AReleaseDuringTheReturnStopsTheNextPush) {
    Start();
    Press();
    ASSERT_TRUE(StepUntil([&] { return TutoClosings > 0; }, 1.0));
    Seconds(0.2);
    float y = At().y;
    Lift();
    ASSERT_TRUE(StepUntil([&] { return !Thief()->IsSwinging(); }, 1.0));
    Seconds(1.0);
    EXPECT_FALSE(Thief()->IsSwinging());
    EXPECT_NEAR(At().y, y, 1e-4f);
    EXPECT_FLOAT_EQ(At().z, 0.0f);
}

TEST_F(RopeDropSwing, ATapBeforeThePushMovedHimEndsItThere) {
    Start();
    // Press and lift within one frame: he is still exactly at the wall.
    Press();
    ASSERT_FLOAT_EQ(At().z, 0.0f);
    Lift();
    EXPECT_FALSE(Thief()->IsSwinging());
    Seconds(2.5);
    EXPECT_FLOAT_EQ(At().z, 0.0f) << "the cancelled push never swings him out";
    EXPECT_FLOAT_EQ(At().y, 0.0f);
    EXPECT_FALSE(Thief()->IsSwinging());
    EXPECT_EQ(TutoClosings, 0);
    // The next press pushes from where he is, one push down.
    Press();
    EXPECT_FLOAT_EQ(Thief()->TargetMovementPosition().y, -25.0f);
}

TEST_F(RopeDropSwing, PressesWhileSwingingAndReleasesAtRestChangeNothing) {
    Start();
    Lift();
    EXPECT_FALSE(Thief()->IsSwinging());
    Press();
    Seconds(0.2);
    Press();
    EXPECT_FLOAT_EQ(Thief()->TargetMovementPosition().y, -25.0f) << "a second press is no second push";
}

} // namespace
} // namespace heist::testing
