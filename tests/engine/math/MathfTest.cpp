/*
 * Checks the scalar maths helpers, mostly through one table of named calls with expected results.
 * Each row holds a callable that runs inside the loop under its own trace, so a failure names the
 * rule it breaks. The edge rules matter most here: clamping, wrapping of negative input, ties in
 * rounding and equal end points. Two further tests cover approximate equality and the constants.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Mathf;

namespace {

// Helpers that return an int are converted to float inside their callable, so a single table and a
// single comparison serve them all.
struct ScalarCase {
    const char* name;
    std::function<float()> run;
    float expected;
};

TEST(Mathf, ScalarHelpersMatchTheGameSemantics) {
    // PingPong with length 2 repeats every 4, so 5 acts like 1. LerpAngle and MoveTowardsAngle do
    // not wrap their result: halfway from 350 to 10 is 360, and 350 plus a step of 15 is 365. On
    // arrival MoveTowardsAngle returns the target as given, 5 and not 365. SmoothStep at 0.25 is 3
    // * 0.0625 - 2 * 0.015625 = 0.15625. Rounding sends ties to the even neighbour, so 2.5 gives 2
    // and 3.5 gives 4.
    const ScalarCase cases[] = {
        {"Repeat wraps up", [] { return Mathf::Repeat(7.5f, 3.0f); }, 1.5f},
        {"Repeat wraps negative from the top", [] { return Mathf::Repeat(-1.0f, 3.0f); }, 2.0f},
        {"PingPong rises", [] { return Mathf::PingPong(0.5f, 2.0f); }, 0.5f},
        {"PingPong falls", [] { return Mathf::PingPong(3.0f, 2.0f); }, 1.0f},
        {"PingPong second cycle", [] { return Mathf::PingPong(5.0f, 2.0f); }, 1.0f},
        {"DeltaAngle short way across 0", [] { return Mathf::DeltaAngle(350.0f, 10.0f); }, 20.0f},
        {"DeltaAngle negative", [] { return Mathf::DeltaAngle(10.0f, 350.0f); }, -20.0f},
        {"DeltaAngle half turn is +180", [] { return Mathf::DeltaAngle(0.0f, 180.0f); }, 180.0f},
        {"DeltaAngle many turns", [] { return Mathf::DeltaAngle(0.0f, 1090.0f); }, 10.0f},
        {"LerpAngle short way", [] { return Mathf::LerpAngle(350.0f, 10.0f, 0.5f); }, 360.0f},
        {"LerpAngle clamps t", [] { return Mathf::LerpAngle(0.0f, 90.0f, 2.0f); }, 90.0f},
        {"Lerp clamps t high", [] { return Mathf::Lerp(2.0f, 4.0f, 1.5f); }, 4.0f},
        {"Lerp clamps t low", [] { return Mathf::Lerp(2.0f, 4.0f, -1.0f); }, 2.0f},
        {"LerpUnclamped extrapolates", [] { return Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f); }, 5.0f},
        {"InverseLerp", [] { return Mathf::InverseLerp(2.0f, 4.0f, 3.0f); }, 0.5f},
        {"InverseLerp clamps", [] { return Mathf::InverseLerp(2.0f, 4.0f, 9.0f); }, 1.0f},
        {"InverseLerp equal ends is 0", [] { return Mathf::InverseLerp(2.0f, 2.0f, 2.0f); }, 0.0f},
        {"MoveTowards steps", [] { return Mathf::MoveTowards(0.0f, 10.0f, 3.0f); }, 3.0f},
        {"MoveTowards never passes", [] { return Mathf::MoveTowards(9.0f, 10.0f, 3.0f); }, 10.0f},
        {"MoveTowards downwards", [] { return Mathf::MoveTowards(0.0f, -10.0f, 3.0f); }, -3.0f},
        {"MoveTowardsAngle the short way", [] { return Mathf::MoveTowardsAngle(350.0f, 20.0f, 15.0f); },
         365.0f},
        {"MoveTowardsAngle arrives", [] { return Mathf::MoveTowardsAngle(350.0f, 5.0f, 30.0f); }, 5.0f},
        {"SmoothStep middle", [] { return Mathf::SmoothStep(0.0f, 10.0f, 0.5f); }, 5.0f},
        {"SmoothStep quarter", [] { return Mathf::SmoothStep(0.0f, 1.0f, 0.25f); }, 0.15625f},
        {"SmoothStep clamps", [] { return Mathf::SmoothStep(0.0f, 1.0f, 3.0f); }, 1.0f},
        {"Sign of zero is +1", [] { return Mathf::Sign(0.0f); }, 1.0f},
        {"Sign of negative", [] { return Mathf::Sign(-0.1f); }, -1.0f},
        {"Round half to even down", [] { return Mathf::Round(2.5f); }, 2.0f},
        {"Round half to even up", [] { return Mathf::Round(3.5f); }, 4.0f},
        {"Round negative half", [] { return Mathf::Round(-0.5f); }, 0.0f},
        {"RoundToInt half to even", [] { return float(Mathf::RoundToInt(4.5f)); }, 4.0f},
        {"FloorToInt negative", [] { return float(Mathf::FloorToInt(-1.5f)); }, -2.0f},
        {"CeilToInt negative", [] { return float(Mathf::CeilToInt(-1.5f)); }, -1.0f},
        {"Clamp01", [] { return Mathf::Clamp01(1.5f); }, 1.0f},
        {"Clamp int", [] { return float(Mathf::Clamp(7, 0, 5)); }, 5.0f},
        {"NextPowerOfTwo exact", [] { return float(Mathf::NextPowerOfTwo(64)); }, 64.0f},
        {"NextPowerOfTwo up", [] { return float(Mathf::NextPowerOfTwo(65)); }, 128.0f},
        {"NextPowerOfTwo of 0", [] { return float(Mathf::NextPowerOfTwo(0)); }, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative zero from rounding -0.5 passes, since it differs from 0 by nothing.
        EXPECT_NEAR(c.run(), c.expected, 1e-5f);
    }
}

TEST(Mathf, ApproximatelyIsRelativeForLargeValuesAndTightNearZero) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The gap of about 0.05 is far larger than the one rejected at 1.0 a line earlier would need
    // to be scaled down to: relative to 100000 it is only 5e-7.
    EXPECT_TRUE(Mathf::Approximately(100000.0f, 100000.05f));
    // The product is about 1e-20, tiny but not zero, and must still count as different from 0.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f * 1e10f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, ConstantsAreConsistent) {
    // Deg2Rad and Rad2Deg must be reciprocals, or angles would drift when converted there and
    // back.
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

} // namespace
