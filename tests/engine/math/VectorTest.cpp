/*
 * Checks the vector types' arithmetic and geometry with small inputs whose results can be worked
 * out by hand. Vector equality is itself approximate, so EXPECT_EQ on vectors accepts tiny
 * differences, while Near is used where rounding is expected. Much of the attention goes to the
 * cases where a direction does not exist: zero vectors, coinciding points and exactly opposite
 * directions.
 */
#include "MathTestUtil.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

TEST(Vector, EqualityToleratesRoundingButNotRealDifferences) {
    // Equality looks at the squared distance, with a cut-off somewhere between the two values
    // noted here. Because of the tolerance it is not transitive: small steps can add up to a real
    // difference.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3 + 5e-6f)); // squared distance 2.5e-11
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3 + 2e-5f)); // 4e-10
    EXPECT_EQ(Vector2(1, 2), Vector2(1 + 5e-6f, 2));
    EXPECT_NE(Vector2(1, 2), Vector2(1, 2.001f));
}

TEST(Vector, NormalizeReturnsZeroForTinyVectors) {
    EXPECT_EQ(Vector3::Normalize({1e-6f, 0, 0}), Vector3::Zero());
    // A length of 1e-5 still counts as too short and 2e-5 is the first tested length that
    // normalizes, so callers must expect a zero result instead of a unit vector.
    EXPECT_EQ(Vector3(0, 0, 1e-5f).Normalized(), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3(0, 0, 2e-5f).Normalized(), {0, 0, 1}));
    EXPECT_TRUE(Near(Vector3(3, 4, 0).Normalized(), {0.6f, 0.8f, 0}));
    EXPECT_EQ(Vector2::Normalize({0, 0}), Vector2::Zero());
    Vector3 v{0, 5, 0};
    // The member without arguments changes the vector in place; the static Normalize and
    // Normalized() return the result.
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3::Up()));
}

TEST(Vector, CrossFollowsTheLeftHandedAxes) {
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up()));
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_TRUE(Near(Vector3::Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}));
}

TEST(Vector, ConvertsBetweenTwoAndThreeDimensions) {
    // Copy initialization compiles only while these conversions are implicit, so making one
    // explicit breaks the test at build time.
    Vector3 v3 = Vector2(1, 2);
    EXPECT_EQ(v3, Vector3(1, 2, 0));
    Vector2 v2 = Vector3(4, 5, 6);
    EXPECT_EQ(v2, Vector2(4, 5));
    Vector4 v4 = Vector3(1, 2, 3);
    // The added w is 0, not 1, which matters if the result is later multiplied by a matrix with a
    // translation.
    EXPECT_EQ(v4, Vector4(1, 2, 3, 0));
    Vector3 back = Vector4(7, 8, 9, 10);
    EXPECT_EQ(back, Vector3(7, 8, 9));
}

TEST(Vector, AngleIsZeroForZeroVectors) {
    // A zero vector would make the cosine 0 / 0; the exact comparison also fails on NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::Zero(), Vector2::Up()), 0.0f);
    // The lengths 1 and 3 differ to show that only direction counts.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 3, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {1, 1}), 45.0f, 1e-4f);
}

TEST(Vector, SignedAngleSignsFollowTheAxis) {
    struct Case {
        const char* name;
        Vector3 from, to, axis;
        float expected;
    };
    // The sign comes from the side of the axis on which from x to lies. For the pitch row, (0,0,1)
    // x (0,-1,1) has x = +1, which agrees with Right, so the angle is +45. In a half turn the
    // cross product vanishes and gives no sign, so the result is fixed as +180.
    const Case cases[] = {
        // In this left-handed world a turn from +z to +x is clockwise seen from above: positive about +y.
        {"yaw right about up", Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90.0f},
        {"yaw left about up", Vector3::Forward(), Vector3::Left(), Vector3::Up(), -90.0f},
        {"same turn, axis flipped", Vector3::Forward(), Vector3::Right(), Vector3::Down(), -90.0f},
        {"half turn reads +180", Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180.0f},
        {"no turn", Vector3::Forward(), {0, 0, 5}, Vector3::Up(), 0.0f},
        {"partial pitch", Vector3::Forward(), {0, -1, 1}, Vector3::Right(), 45.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f);
    }
}

TEST(Vector, SignedAngle2DIsCounterClockwisePositive) {
    struct Case {
        Vector2 from, to;
        float expected;
    };
    // The sign follows x1*y2 - y1*x2: from (0,1) to (1,1) that is 0 - 1, hence -45.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90.0f},   {{1, 0}, {0, -1}, -90.0f}, {{0, 1}, {1, 1}, -45.0f},
        {{1, 0}, {-1, 0}, 180.0f}, {{1, 0}, {2, 0}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.expected, 1e-3f);
    }
}

TEST(Vector, LerpClampsAndLerpUnclampedDoesNot) {
    // A t of 2 is cut to 1 and a t of -1 to 0, whereas the unclamped version goes on past the end:
    // 1.5 * 10 = 15.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, -1.0f), Vector3(0, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), Vector3(15, 30, 45));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, 0.25f), Vector2(1, 2));
}

TEST(Vector, MoveTowardsStopsAtTheTarget) {
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0}));
    // Only 1 unit remains and the step is 3, so the target itself is returned instead of a point
    // beyond it.
    EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3.0f), Vector3(10, 0, 0));
    // With no distance left there is no direction to divide out, so this case must not produce
    // NaN.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 3.0f), Vector3(1, 1, 1));
    // The distance is 5 and the step 2.5, so the point goes exactly halfway.
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), {1.5f, 2.0f}));
}

TEST(Vector, ClampMagnitudeKeepsDirection) {
    // A length of 50 is scaled by 0.1 down to 5; shorter vectors, as in the next check, are not
    // stretched up to the limit.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({30, 40, 0}, 5.0f), {3, 4, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({1, 0, 0}, 5.0f), Vector3(1, 0, 0));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude({0, -10}, 2.0f), {0, -2}));
}

TEST(Vector, ProjectionAndReflection) {
    // The second vector need not have unit length: the dot product 8 over its squared length 4
    // gives 2 times (0,2,0).
    EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    // A zero axis would divide by zero, so it is defined to give zero.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 1, 0}), {3, 0, 5}));
    // With a unit normal, v - 2 * dot * n turns y from -1 into -1 + 2 = 1.
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector2::Reflect({1, -2}, {0, 1}), {1, 2}));
}

TEST(Vector, SlerpTurnsTheDirectionAndLerpsTheLength) {
    Vector3 a{0, 0, 1}, b{2, 0, 0};
    // The directions are 90 degrees apart and the lengths are 1 and 2, so halfway means 45 degrees
    // and length 1.5.
    Vector3 half = Vector3::Slerp(a, b, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 1.5f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(half, a), 45.0f, 1e-3f);
    EXPECT_NEAR(half.y, 0.0f, 1e-6f);
    EXPECT_TRUE(Near(Vector3::Slerp(a, b, 3.0f), b)); // t clamped
    EXPECT_TRUE(Near(Vector3::Slerp(a, b, 0.0f), a));
}

TEST(Vector, SlerpBetweenOppositeDirectionsStillTurns) {
    Vector3 a{0, 0, 1}, b{0, 0, -1};
    // Opposite directions have no unique plane to turn in, and a plain lerp would pass through
    // zero. The test asks only for a unit vector perpendicular to the start, leaving the choice of
    // plane open.
    Vector3 half = Vector3::Slerp(a, b, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(half, a), 0.0f, 1e-4f);
}

TEST(Vector, ScaleMinMaxAndIndexing) {
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    Vector3 v{1, 2, 3};
    // Writes through the index operator, which therefore has to return a reference to the
    // component.
    v[1] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], 11.0f);
    EXPECT_EQ(v[99], 3.0f); // a bad index reads the last component rather than crashing
    EXPECT_EQ(-v, Vector3(-1, -7, -3));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 3.5f, 1.5f));
}

} // namespace
