// The runner's numbers and taps: the squared speeds, one jump a tap, the
// double jump once per ground contact (also off an edge), and taps that
// count for nothing while he is knocked over an obstacle.
#include "tests/minigames/DogEscape/DogEscapeRig.h"

namespace heist::testing {
namespace {

using DogEscapeRun = DogEscapeRig;
// Gravity as it acts on DirectionY, per second: one frame takes off 16 / 64 = 0.25.
constexpr float G = 16.0f;

// A move speed of 6 gives 6 x 6 = 36 units a second. The tolerance of 0.6 is about one frame of
// running, 36 / 64 = 0.56.
TEST_F(DogEscapeRun, TheThiefRunsThirtySixUnitsASecondAlongZ) {
    StartRun();
    engine::Vector3 from = RunnerAt();
    Seconds(1.0);
    engine::Vector3 to = RunnerAt();
    EXPECT_NEAR(to.z - from.z, 36.0f, 0.6f) << "the forward speed is the move speed squared";
    EXPECT_NEAR(to.x, from.x, 1e-4f);
    EXPECT_NEAR(to.y, from.y, 0.05f) << "he stays on the ground";
    EXPECT_TRUE(Capsule()->IsGrounded());
}

TEST_F(DogEscapeRun, AJumpRisesAboutTwentySevenAndATapInTheAirJumpsAgainAtTenPointFive) {
    StartRun();
    float ground = RunnerAt().y;
    Tap();
    EXPECT_EQ(HapticCount(engine::HapticPattern::MediumImpact), 1);
    float peak = ground;
    ASSERT_TRUE(StepUntil(
        [&] {
            peak = std::max(peak, RunnerAt().y);
            return Movement()->DirectionY() < 0.0f;
        },
        3.0));
    // The peak is v squared over 2g: 72 x 72 / (2 x 96) = 27. The margin covers the stepped
    // integration.
    EXPECT_NEAR(peak - ground, 27.0f, 1.5f) << "72 units a second against 96 of gravity";

    // Pressed by hand, with one frame, to read the speed before gravity acts twice. The fall speed
    // at this moment is dropped, not added to: the result is 10.5 - 0.25 = 10.25.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, Centre());
    Frame();
    EXPECT_NEAR(Movement()->DirectionY(), 10.5f - G * float(Dt), 1e-3f) << "12 + (-1.5), not 12 x -1.5";
    EXPECT_EQ(HapticCount(engine::HapticPattern::HeavyImpact), 1);
    EXPECT_FALSE(Movement()->CanDoubleJump());
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, Centre());
    Frame();

    // A third tap before landing does nothing.
    float before = Movement()->DirectionY();
    Tap();
    // Two frames of gravity and no new impulse leave the speed lower; another jump would have
    // raised it.
    EXPECT_LT(Movement()->DirectionY(), before);
    EXPECT_EQ(HapticCount(engine::HapticPattern::HeavyImpact), 1);
    ASSERT_TRUE(StepUntil([&] { return Capsule()->IsGrounded(); }, 5.0));
    // One more frame lets the movement run with the ground contact already reported.
    Frame();
    EXPECT_TRUE(Movement()->CanDoubleJump()) << "landing gives the double jump back";
}

// Two fingers go down before a single step. A first jump leaves 12 - 0.25 = 11.75 after the frame,
// whereas a double jump on top would leave 10.25. The double jump must also still be unspent
// afterwards.
TEST_F(DogEscapeRun, TwoTapsInOneFrameGiveOneJump) {
    StartRun();
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, Centre());
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, Centre() + engine::Vector2(40, 0));
    Frame();
    EXPECT_NEAR(Movement()->DirectionY(), 12.0f - G * float(Dt), 1e-3f);
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, Centre());
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, Centre() + engine::Vector2(40, 0));
    Frames(3);
    EXPECT_EQ(HapticCount(engine::HapticPattern::MediumImpact), 1);
    EXPECT_EQ(HapticCount(engine::HapticPattern::HeavyImpact), 0) << "the second finger made no double jump";
    EXPECT_TRUE(Movement()->CanDoubleJump());
}

TEST_F(DogEscapeRun, ATapDuringTheKnockBackDoesNothing) {
    // Set before StartRun, because the track is built from the spec during the load.
    RigTrack().Obstacles = {{60, true}};
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Player()->IsKnockedBack(); }, 5.0));
    EXPECT_FALSE(Capsule()->Enabled()) << "the collider is off while he is put past the obstacle";
    EXPECT_EQ(Movement()->CurrentSpeed(), 0.0f);
    Tap();
    ASSERT_TRUE(StepUntil([&] { return !Player()->IsKnockedBack(); }, 1.0));
    Frames(2);
    EXPECT_TRUE(Capsule()->Enabled());
    EXPECT_EQ(HapticCount(engine::HapticPattern::MediumImpact), 0);
    EXPECT_LE(Movement()->DirectionY(), 0.0f) << "the tap was not kept for after the knock-back";
    // The point is at 60 + 9 = 69. The two frames just stepped add about 1.1 of running, which the
    // tolerance of 1.5 allows for.
    EXPECT_NEAR(RunnerAt().z, 60.0f + AfterHitAhead, 1.5f) << "the run resumed from the knock-back point";
    EXPECT_EQ(Movement()->CurrentSpeed(), Movement()->_moveSpeed);
    // Control is back: the next tap jumps.
    Tap();
    EXPECT_EQ(HapticCount(engine::HapticPattern::MediumImpact), 1);
}

// At z 42 a capsule of radius 1.2 is wholly past the edge at 40. The first tap in the air counts
// as the double jump, and whatever fall speed he had is replaced by it. The drop of 200 keeps him
// airborne for the second tap.
TEST_F(DogEscapeRun, ATapAfterWalkingOffAnEdgeDoubleJumps) {
    RigTrack().DropAt = 40.0f;
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return RunnerAt().z > 42.0f && !Capsule()->IsGrounded(); }, 3.0));
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, Centre());
    Frame();
    EXPECT_NEAR(Movement()->DirectionY(), 10.5f - G * float(Dt), 1e-3f);
    EXPECT_EQ(HapticCount(engine::HapticPattern::HeavyImpact), 1);
    EXPECT_EQ(HapticCount(engine::HapticPattern::MediumImpact), 0) << "not a jump from the ground";
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, Centre());
    Frame();
    Tap();
    EXPECT_EQ(HapticCount(engine::HapticPattern::HeavyImpact), 1) << "one double jump per ground contact";
}

// Gravity keeps adding up on the ground: 4 seconds at 16 a second come to about -64, well below
// the -50 tested. Only the distance moved per frame is limited, so DirectionY cannot tell whether
// he is standing; ask IsGrounded.
TEST_F(DogEscapeRun, StandingKeepsTheVerticalSpeedFallingButEachMoveIsClamped) {
    StartRun();
    Seconds(4.0);
    EXPECT_LT(Movement()->DirectionY(), -50.0f) << "the vertical speed is never clamped";
    EXPECT_TRUE(Capsule()->IsGrounded());
    EXPECT_NEAR(RunnerAt().y, 0.08f, 0.05f) << "the clamped move keeps him on the ground";
}

} // namespace
} // namespace heist::testing
