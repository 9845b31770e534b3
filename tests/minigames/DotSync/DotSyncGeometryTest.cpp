// The 2D geometry the board draws its crossings with, and the swipe
// recogniser's table of directions.
#include "minigames/DotSync/DotSyncInput.h"
#include "minigames/DotSync/DotSyncMinigame.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

using DotSync::Direction;
using DotSync::DotSyncInput;
using DotSync::DotSyncMinigame;
using engine::Vector3;

// Each row gives segments A-B and C-D, whether they cross, and where. Touching does not count:
// with A-B from (-1, 0) to (1, 0), a segment starting at (0, 0) ends on it and gives false, while
// one from (0, -1) to (0, 1) passes through and gives true at (0, 0). Board lines meet at their
// slots, so counting shared ends would mark a crossing at every slot.
TEST(DotSyncGeometry, IsIntersectingOnlyCountsCrossingsAwayFromTheEnds) {
    struct Case {
        const char* Name;
        Vector3 A, B, C, D;
        bool Crosses;
        Vector3 At;
    } cases[] = {
        {"a plus sign", {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, true, {0, 0, 0}},
        {"off centre", {-2, -0.5f, 0}, {2, -0.5f, 0}, {0.5f, -2.5f, 0}, {0.5f, 2, 0}, true, {0.5f, -0.5f, 0}},
        {"diagonals", {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, true, {0, 0, 0}},
        {"z is not looked at", {-1, 0, 3}, {1, 0, 3}, {0, -1, -2}, {0, 1, 7}, true, {0, 0, 0}},
        {"a shared end", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, false, {}},
        {"one ends on the other", {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, false, {}},
        {"a line against itself", {-1, -1, 0}, {2, 1, 0}, {-1, -1, 0}, {2, 1, 0}, false, {}},
        {"the same line reversed", {-1, -1, 0}, {2, 1, 0}, {2, 1, 0}, {-1, -1, 0}, false, {}},
        {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false, {}},
        {"collinear, overlapping", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, {}},
        {"short of the other", {-1, 0, 0}, {1, 0, 0}, {0, 0.5f, 0}, {0, 2, 0}, false, {}},
        {"beyond the other's end", {-1, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, false, {}},
        {"a line of no length", {0, 0, 0}, {0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, false, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts at a value no row expects, which shows that the point is written on a miss too:
        // rows that do not cross expect it to be zero.
        Vector3 point(9, 9, 9);
        EXPECT_EQ(DotSyncMinigame::IsIntersecting(c.A, c.B, c.C, c.D, point), c.Crosses);
        EXPECT_NEAR(point.x, c.At.x, 1e-5f);
        EXPECT_NEAR(point.y, c.At.y, 1e-5f);
        EXPECT_EQ(point.z, 0.0f);
        // Which line comes first does not matter.
        EXPECT_EQ(DotSyncMinigame::IsIntersecting(c.C, c.D, c.A, c.B, point), c.Crosses);
    }
}

TEST(DotSyncGeometry, IsBetweenIsAheadOfTheStartAndNoFartherThanTheEnd) {
    struct Case {
        const char* Name;
        Vector3 C;
        bool Between;
    } cases[] = {
        {"the middle", {1, 0, 0}, true},
        {"the far end", {2, 0, 0}, true},
        {"the start itself", {0, 0, 0}, false},
        {"past the end", {2.1f, 0, 0}, false},
        {"behind the start", {-1, 0, 0}, false},
        {"aside, within reach", {1, 1, 0}, true},
        {"aside, out of reach", {1.5f, 1.5f, 0}, false},
        {"straight aside", {0, 1, 0}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DotSyncMinigame::IsBetween(Vector3(0, 0, 0), Vector3(2, 0, 0), c.C), c.Between);
    }
}

// T is the angle in half turns, so 0.5 is straight up and both 1 and -1 are left. Each direction
// owns a band a quarter wide, and its edges belong to nobody: 0.124 is Right, 0.125 is nothing.
// The edges are exact binary fractions, so these rows test equality without rounding.
TEST(DotSyncSwipes, TheTurnPicksADirectionAndBoundariesPickNone) {
    struct Case {
        float T;
        std::optional<Direction> Want;
    } cases[] = {
        {0.0f, Direction::Right},       {0.124f, Direction::Right},  {-0.124f, Direction::Right},
        {0.125f, std::nullopt},         {0.25f, Direction::UpRight}, {0.375f, std::nullopt},
        {0.5f, Direction::Up},          {0.625f, std::nullopt},      {0.75f, Direction::UpLeft},
        {0.875f, std::nullopt},         {0.9f, Direction::Left},     {1.0f, Direction::Left},
        {-1.0f, Direction::Left},       {-0.875f, std::nullopt},     {-0.75f, Direction::DownLeft},
        {-0.625f, std::nullopt},        {-0.5f, Direction::Down},    {-0.375f, std::nullopt},
        {-0.25f, Direction::DownRight}, {-0.125f, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.T);
        EXPECT_EQ(DotSyncInput::DirectionOfTurn(c.T), c.Want);
    }
}

// Positive y is up. For (150, 40) the angle is about 15 degrees, or 0.083 of a half turn, below
// the 0.125 edge and so Right. (30, 150) gives about 0.437, inside the band from 0.375 to 0.625,
// and so Up.
TEST(DotSyncSwipes, AScreenDeltaPicksItsDirection) {
    struct Case {
        engine::Vector2 Delta;
        Direction Want;
    } cases[] = {
        {{150, 0}, Direction::Right},
        {{-150, 0}, Direction::Left},
        {{0, 150}, Direction::Up},
        {{0, -150}, Direction::Down},
        {{100, 100}, Direction::UpRight},
        {{-100, 100}, Direction::UpLeft},
        {{100, -100}, Direction::DownRight},
        {{-100, -100}, Direction::DownLeft},
        // A sloppy finger still reads as the nearer direction.
        {{150, 40}, Direction::Right},
        {{30, 150}, Direction::Up},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Delta.x) + ", " + std::to_string(c.Delta.y));
        EXPECT_EQ(DotSyncInput::DirectionOf(c.Delta), c.Want);
    }
}

} // namespace
} // namespace heist::testing
