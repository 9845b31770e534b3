/*
 * Checks the rectangle, box, ray and plane types against results worked out by hand. The plain
 * tests build one shape and compare its derived values with exact or near equality. The two ray
 * tests instead run tables of named cases through SCOPED_TRACE, so a failure names its row.
 * Distances along a ray are in world units because Ray normalises its direction, and both tables
 * rely on that. No state passes from one test to another.
 */
#include "MathTestUtil.h"

namespace {

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

TEST(Rect, ContainsIsHalfOpen) {
    Rect r(1, 2, 3, 4);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.Center(), Vector2(2.5f, 4.0f));
    EXPECT_TRUE(r.Contains({1, 2}));
    EXPECT_TRUE(r.Contains({3.99f, 5.99f}));
    EXPECT_FALSE(r.Contains({4, 3}));
    EXPECT_FALSE(r.Contains({2, 6}));
    EXPECT_FALSE(r.Contains({0.99f, 3}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect r(0, 0, 2, 2);
    EXPECT_TRUE(r.Overlaps({1, 1, 2, 2}));
    EXPECT_FALSE(r.Overlaps({2, 0, 2, 2})); // touching edges only
    EXPECT_FALSE(r.Overlaps({5, 5, 1, 1}));
    // With a negative size the raw maximum lies below the minimum. The default call then finds no
    // overlap, although the region 1..2 is shared. Passing true makes that region count.
    Rect inverted(3, 3, -2, -2); // covers 1..3
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
}

TEST(Rect, MinMaxAndEdgesMoveIndependently) {
    Rect r = Rect::MinMaxRect(1, 1, 5, 3);
    EXPECT_EQ(r, Rect(1, 1, 4, 2));
    // Only the left edge moves: the right one stays at 5, so the width grows from 4 to 5. SetYMax
    // likewise keeps y at 1 and gives a height of 10 - 1 = 9.
    r.SetXMin(0);
    EXPECT_EQ(r, Rect(0, 1, 5, 2));
    r.SetYMax(10);
    EXPECT_EQ(r, Rect(0, 1, 5, 9));
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 0}), Vector2(2.5f, 1));
    EXPECT_EQ(Rect::PointToNormalized(r, {5, 10}), Vector2(1, 1));
}

TEST(Bounds, ConstructorTakesTheFullSize) {
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.Size(), Vector3(2, 4, 6));
}

TEST(Bounds, EncapsulateGrowsToIncludeTheNewPart) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    // Only the maximum x is pushed out, from 1 to 3. The box added next is centred at y = 5 with
    // half size 0.5, so the top becomes 5.5.
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.Max(), Vector3(3, 5.5f, 1));
    b.Encapsulate(Vector3{0, 0, 0}); // already inside: nothing changes
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    // A corner counts as inside, unlike the maximum edges of a Rect.
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))); // touching
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
    // Each component is clamped to -1..1 on its own: 5 becomes 1, 0.5 stays and -3 becomes -1.
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    EXPECT_FLOAT_EQ(b.SqrDistance({3, 0, 0}), 4.0f);
}

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    Bounds b({0, 0, 10}, {2, 2, 2});
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    };
    // The box spans z 9..11, so a ray from the origin enters at 9. The diagonal ray reaches x = -1
    // and z = 9 together after 4 units on each axis, a distance of sqrt(32). A start inside
    // reports 0.
    const Case cases[] = {
        {"straight on", Ray({0, 0, 0}, {0, 0, 1}), true, 9.0f},
        {"unnormalised direction", Ray({0, 0, 0}, {0, 0, 5}), true, 9.0f},
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1}), false, 0.0f},
        {"passing beside", Ray({3, 0, 0}, {0, 0, 1}), false, 0.0f},
        {"starting inside", Ray({0, 0, 10}, {1, 0, 0}), true, 0.0f},
        {"diagonal", Ray({-5, 0, 5}, {1, 0, 1}), true, std::sqrt(32.0f)},
        {"parallel to a face, outside", Ray({0, 1.5f, 0}, {0, 0, 1}), false, 0.0f},
        {"along a face", Ray({0, 1, 0}, {0, 0, 1}), true, 9.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so a hit that leaves the output unwritten fails.
        float d = -1;
        EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit);
        EXPECT_EQ(b.IntersectRay(c.ray), c.hit);
        if (c.hit) {
            EXPECT_NEAR(d, c.distance, 1e-4f);
        }
    }
}

TEST(Ray, DirectionIsNormalised) {
    Ray r({1, 1, 1}, {0, 0, 10});
    EXPECT_EQ(r.direction, Vector3::Forward());
    EXPECT_EQ(r.GetPoint(3), Vector3(1, 1, 4));
    // A zero direction has no length to divide by and must stay zero.
    EXPECT_EQ(Ray({0, 0, 0}, Vector3::Zero()).direction, Vector3::Zero());
}

TEST(Plane, RaycastHitsMissesAndParallels) {
    Plane ground(Vector3::Up(), Vector3{0, 1, 0}); // y = 1
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    const Case cases[] = {
        {"down onto it", Ray({0, 5, 0}, {0, -1, 0}), true, 4.0f},
        {"up from below", Ray({0, -1, 0}, {0, 1, 0}), true, 2.0f},
        {"slanted", Ray({0, 3, 0}, {1, -1, 0}), true, std::sqrt(8.0f)},
        {"pointing away: behind", Ray({0, 5, 0}, {0, 1, 0}), false, -4.0f},
        {"parallel", Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},
        {"parallel in the plane", Ray({0, 1, 0}, {0, 0, 1}), false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The output is checked on misses too: a plane behind the ray gives a negative distance
        // and a parallel ray gives 0, so 99 must be overwritten in each case.
        float enter = 99;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
}

TEST(Plane, DistanceAndSideFollowTheNormal) {
    Plane p({0, 0, 2}, Vector3{0, 0, 3}); // z = 3, normal +z
    EXPECT_EQ(p.normal, Vector3::Forward());
    // The distance is minus the dot product of the unit normal and the point, here -3. A point at
    // z = 7 is therefore 7 - 3 = 4 in front.
    EXPECT_FLOAT_EQ(p.distance, -3.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 5, 7}), 4.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({0, 0, 1}), -2.0f);
    EXPECT_TRUE(p.GetSide({0, 0, 4}));
    EXPECT_FALSE(p.GetSide({0, 0, 2}));
    EXPECT_TRUE(p.SameSide({0, 0, 0}, {9, 9, 1}));
    EXPECT_EQ(p.ClosestPointOnPlane({1, 2, 10}), Vector3(1, 2, 3));
    EXPECT_FALSE(p.Flipped().GetSide({0, 0, 4}));
}

TEST(Plane, ThreePointsGiveTheCrossProductNormal) {
    Plane p(Vector3{0, 2, 0}, Vector3{0, 2, 1}, Vector3{1, 2, 0});
    EXPECT_TRUE(Near(p.normal, Vector3::Up()));
    EXPECT_NEAR(p.GetDistanceToPoint({7, 2, -3}), 0.0f, 1e-6f);
    // Points on one line have a zero cross product, so the normal stays zero and no ray can hit.
    Plane collinear(Vector3{0, 0, 0}, Vector3{1, 1, 1}, Vector3{2, 2, 2});
    float enter = 0;
    EXPECT_EQ(collinear.normal, Vector3::Zero());
    EXPECT_FALSE(collinear.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
}

} // namespace
