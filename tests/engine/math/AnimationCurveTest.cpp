/*
 * Checks curves made of keys joined by cubic Hermite segments, with expected values worked out by
 * hand. A Keyframe lists time, value, incoming slope and outgoing slope. Keys stay sorted by time,
 * so AddKey and MoveKey return the index where the key ends up, or -1 when they refuse it.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EvaluatesAtBetweenAndOutsideKeys) {
    // 0 -> 2 over one second leaving flat, then 2 -> 0 over two seconds arriving with slope -1.
    AnimationCurve curve({Keyframe{0, 0, 0, 0}, Keyframe{1, 2, 0, 0}, Keyframe{3, 0, -1, 0}});
    struct Case {
        const char* name;
        float t, expected;
    };
    // With flat tangents a segment follows 3s² - 2s³. At s = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, scaled here by the rise of 2.
    const Case cases[] = {
        {"first key", 0.0f, 0.0f},
        {"middle key", 1.0f, 2.0f},
        {"last key", 3.0f, 0.0f},
        {"halfway, flat tangents: midpoint", 0.5f, 1.0f},
        {"quarter, flat tangents: smoothstep", 0.25f, 2.0f * 0.15625f},
        // s = 0.5, dt = 2: h00 = .5, h01 = .5, h11 = -.125 -> 1 + 0 + (-.125 * 2 * -1)
        {"halfway into the sloped segment", 2.0f, 1.25f},
        {"before the first key holds it", -5.0f, 0.0f},
        {"after the last key holds it", 10.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, OneKeyIsConstantAndNoKeysIsZero) {
    // The slopes of 5 must have no effect, since a single key has no segment to shape.
    AnimationCurve one({Keyframe{2, 7, 5, 5}});
    EXPECT_EQ(one.Evaluate(-1), 7.0f);
    EXPECT_EQ(one.Evaluate(2), 7.0f);
    EXPECT_EQ(one.Evaluate(100), 7.0f);
    AnimationCurve none;
    EXPECT_EQ(none.Evaluate(0), 0.0f);
    EXPECT_EQ(none.Evaluate(1), 0.0f);
    EXPECT_EQ(none.Evaluate(std::nanf("")), 0.0f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const float inf = INFINITY;
    // An infinite slope would turn the cubic into infinity, so the segment holds the left value
    // instead and jumps to 5 exactly at the right key.
    AnimationCurve step({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(step.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, PresetsHaveTheirShapes) {
    // The slope is (20 - 10) / (3 - 1) = 5, so half a second after the start the value is 12.5.
    AnimationCurve linear = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_NEAR(linear.Evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(2.0f), 15.0f, 1e-5f);
    EXPECT_EQ(linear.Evaluate(0.0f), 10.0f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.75f), 0.84375f, 1e-6f);

    AnimationCurve flat = AnimationCurve::Constant(0, 1, 3);
    EXPECT_EQ(flat.Evaluate(0.3f), 3.0f);

    // Equal times leave no span to divide by; the curve keeps just the first key, with value 4.
    EXPECT_EQ(AnimationCurve::Linear(2, 4, 2, 9).Length(), 1);
    EXPECT_EQ(AnimationCurve::Linear(2, 4, 2, 9).Evaluate(5), 4.0f);
}

TEST(AnimationCurve, KeysStaySortedAndTimesUnique) {
    AnimationCurve curve({Keyframe{2, 20}, Keyframe{0, 0}, Keyframe{1, 10}, Keyframe{1, 99}});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 10.0f); // the first of equal-time keys is kept
    // The times become 0, 1, 1.5, 2, so the new key lands at index 2.
    EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
    EXPECT_EQ(curve.AddKey(1.0f, 50), -1);
    EXPECT_EQ(curve.AddKey(Keyframe{NAN, 0}), -1);
    EXPECT_EQ(curve.Length(), 4);
    EXPECT_EQ(curve.Keys()[1].value, 10.0f);

    // Moving the first key to 5 sends it to the end, and the times are now 1, 1.5, 2, 5. Later
    // indices refer to this new order: index 0 is now the key at time 1.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{5, 50}), 3);
    EXPECT_EQ(curve.Keys().back().value, 50.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe{2, 0}), -1); // another key is at t = 2
    EXPECT_EQ(curve.MoveKey(9, Keyframe{7, 0}), -1);
    curve.RemoveKey(42);
    EXPECT_EQ(curve.Length(), 4);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Keys().front().time, 1.5f);
}

TEST(AnimationCurve, SmoothTangentsBlendTheNeighbourSlopes) {
    // Slopes: 2 into the middle key, -1 out of it.
    AnimationCurve curve({Keyframe{0, 0}, Keyframe{1, 2}, Keyframe{3, 0}});
    struct Case {
        float weight, tangent;
    };
    // The tangent is in * (1 + w) / 2 + out * (1 - w) / 2. For w = 0.5 that is 2 * 0.75 - 1 * 0.25
    // = 1.25.
    const Case cases[] = {{0.0f, 0.5f}, {1.0f, 2.0f}, {-1.0f, -1.0f}, {0.5f, 1.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weight " << c.weight);
        // Repeated calls on one curve do not build up, because the slopes come from times and
        // values, not from earlier tangents.
        curve.SmoothTangents(1, c.weight);
        EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, c.tangent);
        EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, c.tangent);
    }
    // An end key has one neighbour, so it takes the slope of its only segment: 2 at the start and
    // -1 at the end.
    curve.SmoothTangents(0, 0);
    EXPECT_FLOAT_EQ(curve.Keys()[0].outTangent, 2.0f);
    curve.SmoothTangents(2, 0);
    EXPECT_FLOAT_EQ(curve.Keys()[2].inTangent, -1.0f);
    curve.SmoothTangents(7, 0); // ignored
}

} // namespace
