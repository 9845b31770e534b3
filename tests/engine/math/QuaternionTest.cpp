/*
 * Checks quaternion construction, conversion, interpolation and composition. Most tests compare
 * the turn and not the components, through SameRotation or by rotating an axis, because q and -q
 * mean the same rotation. Euler angles get the closest attention: their order, the directions they
 * turn, the range they read back in, and what happens when pitch reaches straight up or down.
 * Degenerate input, such as zero vectors and zero quaternions, is expected to give the identity.
 */
#include "MathTestUtil.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameAngles;
using mathtest::SameRotation;

TEST(Quaternion, EulerAppliesRollThenPitchThenYaw) {
    const Vector3 cases[] = {{30, 0, 0},   {0, 45, 0},     {0, 0, 60},
                             {30, 45, 60}, {-80, 200, 10}, {100, -30, 270}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(::testing::Message() << e);
        // The rightmost factor acts first, so this turns about z, then x, then y.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                              Quaternion::AngleAxis(e.x, Vector3::Right()) *
                              Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed, 1e-3f));
    }
}

TEST(Quaternion, EulerMapsAxesAsTheLeftHandedWorldExpects) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // The combined rows tell the order apart. For (90, 0, 90) the roll first lifts right to up,
    // then the pitch tips up to forward. With pitch first, right would not move, and the roll
    // would leave it at up.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()}, // positive pitch looks down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},     // positive roll lifts +x
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()}, // z applied before x
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << c.euler << " * " << c.input);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3(0, 0, 1), Vector3(1, 0, 0));
}

TEST(Quaternion, EulerAnglesReadsBackCanonicalAngles) {
    struct Case {
        Vector3 in, out;
    };
    // The expected values lie in [0, 360): -30 reads back as 330 and 370 as 10.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, 350}, {330, 200, 350}},
        {{10, 370, -10}, {10, 10, 350}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89.5f, 123, 321}, {270.5f, 123, 321}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 180}, {0, 0, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << c.in);
        Vector3 back = Quaternion::Euler(c.in).EulerAngles();
        // SameAngles ignores whole turns, so this line alone does not prove the range. The sweep
        // over orientations further down checks that.
        EXPECT_TRUE(SameAngles(back, c.out, 2e-3f));
    }
}

TEST(Quaternion, EulerAnglesAtGimbalLockPutsTheTurnIntoYaw) {
    struct Case {
        const char* name;
        Vector3 in, out;
    };
    // Looking straight down (x = 90) yaw and roll turn about the same world axis: y - z
    // of them survives. Looking straight up (x = -90) it is y + z.
    const Case cases[] = {
        {"down", {90, 30, 20}, {90, 10, 0}},
        {"down, no roll", {90, 45, 0}, {90, 45, 0}},
        {"up", {-90, 30, 20}, {270, 50, 0}},
        {"up, roll only", {-90, 0, 15}, {270, 15, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 back = q.EulerAngles();
        EXPECT_TRUE(SameAngles(back, c.out, 0.01f));
        // The roll must be exactly zero here, since the whole turn has moved into yaw.
        EXPECT_EQ(back.z, 0.0f);
        // The angles differ from the input, as (90, 30, 20) becomes (90, 10, 0), yet they must
        // rebuild the same rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 0.01f));
    }
}

TEST(Quaternion, EulerAnglesNearGimbalLockKeepsTheRotation) {
    const Vector3 cases[] = {{89.99f, 30, 20},   {89.9999f, 123, 200}, {90.0001f, 10, 300},
                             {-89.9999f, 45, 5}, {-90.001f, 200, 100}, {270.0001f, 0, 90}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << e);
        Quaternion q = Quaternion::Euler(e);
        // So close to the pole a small rounding error can shift yaw and roll a lot while the
        // rotation hardly changes. The rotations are therefore compared and not the angles.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 0.005f));
    }
}

TEST(Quaternion, EulerAnglesRoundTripsEveryOrientationInRange) {
    // Any triple, canonical or not, reads back as one that makes the same rotation,
    // each component in [0, 360) and x within 90 of the horizon.
    for (float x = -180; x <= 180; x += 22.5f)
        for (float y = -360; y <= 360; y += 75)
            for (float z = -180; z <= 180; z += 50) {
                // Steps of 22.5 starting at -180 land exactly on -90 and 90, so the sweep includes
                // gimbal lock as well as ordinary angles.
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.EulerAngles();
                SCOPED_TRACE(::testing::Message() << "Euler(" << x << ", " << y << ", " << z << ") -> " << e);
                for (int i = 0; i < 3; ++i) {
                    // ASSERT ends the test at the first bad orientation instead of repeating the
                    // failure for the rest of the sweep.
                    ASSERT_GE(e[i], 0.0f);
                    // The upper bound is strict: a full turn has to come back as 0, not 360.
                    ASSERT_LT(e[i], 360.0f);
                }
                // Pitch stays within 90 of level. Since negative angles read back as 270 to 360,
                // the two allowed ranges lie at either end of the circle.
                ASSERT_TRUE(e.x <= 90.0f || e.x >= 270.0f);
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.005f));
            }
}

TEST(Quaternion, LookRotationFacesTheGivenDirection) {
    EXPECT_TRUE(SameAngles(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(SameAngles(Quaternion::LookRotation({0, 0, -1}).EulerAngles(), {0, 180, 0}));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    // A zero vector names no direction, so the result is the identity.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));

    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {{{1, 2, 3}, Vector3::Up()},
                          {{-4, 0.5f, -1}, Vector3::Up()},
                          {{0, 0, 1}, {1, 1, 0}},
                          {{3, -1, 0}, {0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.forward << " up " << c.up);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // The inputs have different lengths, so only their directions are compared.
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
        Vector3 up = q * Vector3::Up();
        // The resulting up is square to forward, so it can only lean towards the requested up. The
        // next check makes sure it leans to that side and not the opposite one.
        EXPECT_NEAR(Vector3::Dot(up, c.forward.Normalized()), 0.0f, 1e-4f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        // up, forward and the wanted up lie in one plane: right is perpendicular to the wanted up.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), c.up), 0.0f, 1e-4f);
    }
}

TEST(Quaternion, LookRotationAlongUpStillFacesForward) {
    // The default up is parallel to the direction here and cannot settle the roll. Only the facing
    // direction is checked, because any roll would meet it.
    Quaternion q = Quaternion::LookRotation(Vector3::Up());
    EXPECT_TRUE(Near(q * Vector3::Forward(), Vector3::Up()));
    Quaternion d = Quaternion::LookRotation({0, -2, 0});
    EXPECT_TRUE(Near(d * Vector3::Forward(), Vector3::Down()));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // The second row ends in three opposite pairs apart from its first three entries' neighbours:
    // their cross product is zero, so it gives no axis. Any perpendicular axis turns one onto the
    // other, and the checks accept whichever is chosen.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {0, 0, 5}},  {{1, 2, 3}, {-3, 1, 0.5f}},
                          {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -3, 0}}, {{1, 1, 1}, {-1, -1, -1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
        // The rotation must also be the shortest one. Landing on the target by a longer way round
        // would show as a larger angle.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 0.05f);
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity()));
}

TEST(Quaternion, AngleAxisRoundTrips) {
    Quaternion q = Quaternion::AngleAxis(72.0f, {0, 3, 4});
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 72.0f, 1e-3f);
    // The axis comes back at unit length: (0, 3, 4) / 5.
    EXPECT_TRUE(Near(axis, {0, 0.6f, 0.8f}));

    // No turn means no axis of its own, so angle 0 comes with +x as a usable unit axis.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 0.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Right()));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity()));
}

TEST(Quaternion, SlerpAndLerpTakeTheShortWayAndClampT) {
    Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b with each sign reversed. Interpolating to it without a sign check
    // would go the long way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    // Without the clamp, t = 2 carries on past b to twice its 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a));
    Quaternion s = Quaternion::Slerp(a, Quaternion::Euler(10, 20, 30), 0.3f);
    // The dot product of a quaternion with itself is its squared length, so this checks that Slerp
    // returns a unit quaternion.
    EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-5f);
}

TEST(Quaternion, RotateTowardsStepsWithoutOvershoot) {
    Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 10.0f), Quaternion::Euler(0, 10, 0)));
    // The step is larger than the 90 degrees that remain, so the result stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500.0f), to));
    // Zero angle between the two is the case where dividing the step by the angle would fail.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5.0f), to));
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(25, -70, 130);
    Vector3 v{1, -2, 3};
    EXPECT_TRUE(Near(q.Inverse() * (q * v), v));
    // The static Inverse is used here and the member form above, so both are covered.
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
}

TEST(Quaternion, AngleAndEqualityIgnoreTheSignOfTheQuaternion) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion neg{-q.x, -q.y, -q.z, -q.w};
    // Equality has to treat both signs as one rotation, although no component of the two matches.
    EXPECT_EQ(q, neg);
    EXPECT_EQ(Quaternion::Angle(q, neg), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // One degree is already enough to make two rotations unequal.
    EXPECT_NE(Quaternion::Identity(), Quaternion::Euler(0, 1, 0));
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    // pitch first (forward -> down), then yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    // yaw first (forward -> right), then pitch about x leaves right alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
}

TEST(Quaternion, NormalizeOfZeroIsIdentity) {
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity()));
    // The member form changes q in place, so y goes from 2 to 1, while the static form above
    // returns its result.
    Quaternion q{0, 2, 0, 0};
    q.Normalize();
    EXPECT_FLOAT_EQ(q.y, 1.0f);
    // A default quaternion is the identity, not four zeros.
    EXPECT_TRUE(SameRotation(Quaternion{}, Quaternion::Identity()));
}

} // namespace
