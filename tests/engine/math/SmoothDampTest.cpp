/*
 * Checks the damped spring that moves a value towards a target, first as a scalar and then for
 * angles and vectors. Each call returns the new position and updates the velocity passed by
 * reference, so the caller has to hand the same velocity back on the next frame. Single steps are
 * compared with fixed numbers, and longer runs check that the motion neither overshoots nor
 * exceeds its speed limit. The vector tests reuse the scalar numbers along a direction.
 */
#include "MathTestUtil.h"

namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

// Expected values worked out from the spring's steps in double precision.
TEST(SmoothDamp, ScalarStepsMatchTheFormula) {
    struct Row {
        const char* name;
        float current, target, velocity, smoothTime, dt, maxSpeed;
        float out, velocityOut;
    };
    const float inf = Mathf::Infinity;
    // The speed-limited row moves exactly half as far as the one from rest: limit 5 times smooth
    // time 1 cuts the offset of 100 to 5, against 10. A step that would pass the target lands on
    // it with zero velocity, and a zero smooth time must still give finite numbers.
    const Row rows[] = {
        {"from rest", 0, 10, 0, 1, 0.1f, inf, 0.172634062f, 3.27578865f},
        {"already moving", 0, 10, 5, 1, 0.1f, inf, 0.582107642f, 6.55157729f},
        {"downwards at frame rate", 5, -5, -2, 0.3f, 1.0f / 60.0f, inf, 4.91424766f, -8.22043938f},
        {"speed limited", 0, 100, 0, 1, 0.1f, 5, 0.0863170308f, 1.63789432f},
        {"overshoot snaps to target", 0, 1, 100, 1, 0.1f, inf, 1.0f, 0.0f},
        {"at target stays", 3, 3, 0, 0.5f, 0.1f, inf, 3.0f, 0.0f},
        {"zero smooth time is very stiff", 0, 1, 0, 0, 0.1f, inf, 0.999998937f, 0.021254866f},
        {"big step", 10, 0, 0, 2, 0.5f, inf, 9.09435392f, -3.03145131f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The call overwrites its velocity argument, so it gets a copy and the row stays constant.
        float v = r.velocity;
        float out = Mathf::SmoothDamp(r.current, r.target, v, r.smoothTime, r.dt, r.maxSpeed);
        // The tolerance grows with the expected value but not below 1e-5: it is about 9e-5 for
        // 9.09 and 1e-5 for 0.17.
        EXPECT_NEAR(out, r.out, 1e-5f * Mathf::Max(1.0f, Mathf::Abs(r.out)));
        EXPECT_NEAR(v, r.velocityOut, 1e-4f * Mathf::Max(1.0f, Mathf::Abs(r.velocityOut)));
    }
}

TEST(SmoothDamp, ApproachesFromRestWithoutOvershoot) {
    float x = 0, v = 0;
    float previous = x;
    // 600 frames at 1/60 s are 10 s, twenty times the smooth time, which leaves plenty of room to
    // settle within 0.001.
    for (int frame = 0; frame < 600; ++frame) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.5f, 1.0f / 60.0f);
        ASSERT_GE(x, previous);
        ASSERT_LE(x, 10.0f);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(SmoothDamp, SpeedLimitCapsTheVelocity) {
    float x = 0, v = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // The target is so far away that the limit stays in force for the whole run; 300 frames
        // make 5 s.
        x = Mathf::SmoothDamp(x, 1000.0f, v, 0.2f, 1.0f / 60.0f, 3.0f);
        ASSERT_LE(v, 3.0f + 1e-4f);
    }
    // Ramps up to the limit, so over 5 s it covers a little under 3 * 5.
    EXPECT_LE(x, 15.0f);
    EXPECT_GT(x, 14.0f);
    // Still moving near the limit at the end, so the distance was not covered by an early burst
    // that then died away.
    EXPECT_GT(v, 2.5f);
}

TEST(SmoothDamp, AngleGoesTheShortWayRound) {
    float v = 0;
    // From 350 to 10 the short way is +20 degrees through 360, not -340.
    float a = Mathf::SmoothDampAngle(350.0f, 10.0f, v, 0.3f, 0.1f);
    EXPECT_GT(a, 350.0f);
    EXPECT_GT(v, 0.0f);
    float scalarV = 0;
    // The angle is damped towards 370 and returned without wrapping, so a caller may get values
    // above 360.
    EXPECT_FLOAT_EQ(a, Mathf::SmoothDamp(350.0f, 370.0f, scalarV, 0.3f, 0.1f));
}

TEST(SmoothDamp, VectorRowsUseTheSameSpringAlongTheOffset) {
    // The direction has length 1, so the scalar results times it are the expected vectors.
    const Vector3 dir{0.6f, 0.8f, 0};
    struct Row {
        const char* name;
        Vector3 current, target, velocity;
        float smoothTime, dt, maxSpeed;
        Vector3 out, velocityOut;
    };
    // The limit applies to the length of the offset, not to each axis. Capping x = 60 and y = 80
    // separately at 5 would make them equal and bend the path away from the 0.6 to 0.8 direction.
    const Row rows[] = {
        {"from rest",
         {0, 0, 0},
         dir * 10.0f,
         {0, 0, 0},
         1,
         0.1f,
         Mathf::Infinity,
         dir * 0.172634062f,
         dir * 3.27578865f},
        {"length limited",
         {0, 0, 0},
         dir * 100.0f,
         {0, 0, 0},
         1,
         0.1f,
         5,
         dir * 0.0863170308f,
         dir * 1.63789432f},
        {"overshoot snaps",
         {0, 0, 0},
         {1, 0, 0},
         {100, 0, 0},
         1,
         0.1f,
         Mathf::Infinity,
         {1, 0, 0},
         {0, 0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Vector3 v = r.velocity;
        Vector3 out = Vector3::SmoothDamp(r.current, r.target, v, r.smoothTime, r.dt, r.maxSpeed);
        EXPECT_TRUE(Near(out, r.out, 1e-5f));
        EXPECT_TRUE(Near(v, r.velocityOut, 1e-4f));
    }
}

TEST(SmoothDamp, UnlimitedVectorSpringIsTheScalarOnePerAxis) {
    // Sideways velocity carries the point past the target's x = const line in y only:
    // the dot test sees no passing, so nothing snaps.
    Vector3 v{0, 5, -2};
    Vector3 out = Vector3::SmoothDamp({0, 0, 0}, {1, 0, 0}, v, 1, 0.1f);
    float vx = 0, vy = 5, vz = -2;
    EXPECT_NEAR(out.x, Mathf::SmoothDamp(0, 1, vx, 1, 0.1f), 1e-5f);
    EXPECT_NEAR(out.y, Mathf::SmoothDamp(0, 0, vy, 1, 0.1f), 1e-5f);
    EXPECT_NEAR(out.z, Mathf::SmoothDamp(0, 0, vz, 1, 0.1f), 1e-5f);
    // Has to come after the three scalar calls, which replace vx, vy and vz with their new
    // velocities.
    EXPECT_TRUE(Near(v, {vx, vy, vz}, 1e-4f));
}

TEST(SmoothDamp, Vector2FollowsTheSameSteps) {
    Vector2 v{0, 0};
    // The offset of 10 lies along y alone, so the scalar numbers for a start from rest apply to
    // that component and x stays 0.
    Vector2 out = Vector2::SmoothDamp({0, 0}, {0, 10}, v, 1, 0.1f);
    EXPECT_TRUE(Near(out, {0, 0.172634062f}, 1e-5f));
    EXPECT_TRUE(Near(v, {0, 3.27578865f}, 1e-4f));
}

} // namespace
