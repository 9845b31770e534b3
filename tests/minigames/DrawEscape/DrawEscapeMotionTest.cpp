// The walking maths: leg timings and the yaw-only look, as tables.
#include "minigames/DrawEscape/DrawEscapeMotion.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using MiniGame::DrawEscape_Minigame::DrawEscape_Scripts::DrawEscapeMotion;

TEST(DrawEscapeMotion, LegsTakeAQuarterSecondAMetreAndTwiceThatPastNinePointThree) {
    struct Case {
        float Distance;
        float Seconds;
    } cases[] = {
        {4.0f, 1.0f},                                 // a leg of 4 units takes 1 s
        {9.3f, 2.325f},                               // the longest leg at full speed
        {10.0f, 5.0f},                                // past 9.3 the walk slows to half
        {9.31f, 4.655f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, // no length, no time
        {1.0f, 0.25f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Distance);
        EXPECT_FLOAT_EQ(DrawEscapeMotion::LegSeconds(c.Distance), c.Seconds);
    }
}

TEST(DrawEscapeMotion, TheLookIsAHeadingAboutUpWhateverTheHeightDifference) {
    struct Case {
        const char* Name;
        Vector3 From, To;
        float Yaw;
    } cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 3}, 0.0f},
        {"right", {0, 0, 0}, {2, 0, 0}, 90.0f},
        {"behind", {1, 0, 1}, {1, 0, -4}, 180.0f},
        {"left", {0, 0, 0}, {-1, 0, 0}, -90.0f},
        {"diagonal", {0, 0, 0}, {1, 0, 1}, 45.0f},
        // A target above or below does not tip the thief: only the floor direction counts.
        {"far above", {0, 0, 0}, {0, 50, 1}, 0.0f},
        {"below and right", {0, 3, 0}, {1, -5, 0}, 90.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto yaw = DrawEscapeMotion::YawTowards(c.From, c.To);
        ASSERT_TRUE(yaw.has_value());
        EXPECT_NEAR(*yaw, c.Yaw, 1e-4f);
    }
    EXPECT_FALSE(DrawEscapeMotion::YawTowards({1, 0, 1}, {1, 7, 1}).has_value())
        << "straight above: no heading";
}

TEST(DrawEscapeMotion, TurnsTakeTheShortWayRound) {
    struct Case {
        float Current, Yaw, Target;
    } cases[] = {
        {350.0f, 10.0f, 370.0f}, {10.0f, 350.0f, -10.0f}, {90.0f, -90.0f, 270.0f},
        {0.0f, 180.0f, 180.0f},  {270.0f, 0.0f, 360.0f},  {45.0f, 45.0f, 45.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Current << " -> " << c.Yaw);
        EXPECT_NEAR(DrawEscapeMotion::NearestEquivalentYaw(c.Current, c.Yaw), c.Target, 1e-3f);
    }
}

} // namespace
