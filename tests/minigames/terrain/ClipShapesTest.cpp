// The clip shapes: outlines, the touch line's widening, when each kind cuts,
// and the touch clipper following a finger.
#include "tests/minigames/terrain/TerrainFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace heist::testing {
namespace {

namespace LCC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh::Clippers;
namespace SE = MiniGame::SafeExplode_Minigame::SafeExplode_Scripts::Terrain;

// Checks how the clip outlines are built from circles and touch strokes, and how the clipper
// components turn them into cuts in a block terrain. The outline tests call the shape functions
// directly and measure points, areas and line distances. The component tests place a clipper, hand
// it a terrain, step the engine and compare the area left, so the terrain must be assigned before
// a clipper that cuts on activation is switched on. The touch tests add a camera, so an injected
// screen position goes back to a known point on the terrain.
double Distance(const TC::IntPoint& p, engine::Vector2 c) {
    // The outline is in integers at 100000 to the unit, so it goes back to floats before it is
    // compared with a radius given in units.
    engine::Vector2 f = TC::VectorEx::ToVector2f(p);
    return std::hypot(double(f.x - c.x), double(f.y - c.y));
}

TEST(TerrainClipShapes, CircleOutlineStartsBelowTheCentreAndRunsClockwise) {
    engine::Vector2 c(2.0f, 3.0f);
    TC::Polygon outline = TC::CircleOutline(c, 0.6f, 10);
    ASSERT_EQ(outline.size(), 10u);
    // The first point is the centre dropped by the radius: 3.0 - 0.6 = 2.4.
    EXPECT_EQ(outline[0], TC::VectorEx::ToVector2i({2.0f, 2.4f}));
    for (const auto& p : outline)
        EXPECT_NEAR(Distance(p, c), 0.6, 1e-4);
    EXPECT_LT(ClipperLib::Area(outline), 0.0); // clockwise
    // The next point lies to the left of the first: clockwise from the bottom.
    EXPECT_LT(outline[1].X, outline[0].X);
    // Two points enclose no area, so the outline comes back empty rather than degenerate.
    EXPECT_TRUE(TC::CircleOutline(c, 0.6f, 2).empty());
}

TEST(TerrainClipShapes, VectorExTruncatesTowardZeroAndSaturates) {
    // 1.234567 scales to 123456.7 and loses its fraction. The negative twin must give -123456,
    // where rounding down would give -123457.
    EXPECT_EQ(TC::VectorEx::ToVector2i({1.234567f, -1.234567f}), TC::IntPoint(123456, -123456));
    // Converting NaN or infinity straight to an integer is undefined in C++, so the conversion has
    // to settle these values itself: NaN becomes 0 and infinity a large value of the same sign.
    EXPECT_EQ(TC::VectorEx::ToVector2i({NAN, 0.0f}).X, 0);
    EXPECT_GT(TC::VectorEx::ToVector2i({INFINITY, 0.0f}).X, 0);
    TC::VectorEx::Line line(TC::IntPoint(0, 0), TC::IntPoint(300000, 400000));
    // The point is at a right angle to the line as seen from the origin, so its distance from the
    // line is its own length, 500000. The products on the way reach 2.5e11, beyond 32 bits.
    EXPECT_NEAR(line.GetDistance(TC::IntPoint(400000, -300000)), 500000.0f, 1.0f);
}

TEST(TerrainClipShapes, CapsuleHasHalfCirclesBehindTheStartAndAheadOfTheEnd) {
    engine::Vector2 begin(1, 1), end(3, 1);
    TC::TouchLineOverlapCheck line(begin, end);
    TC::Polygon capsule = TC::CapsuleOutline(begin, end, 0.5f, 10, line);
    // Ten segments give each half circle five, and so six points: indices 0 to 5 go round the
    // start and 6 to 11 round the end.
    ASSERT_EQ(capsule.size(), 12u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(Distance(capsule[size_t(i)], begin), 0.5, 1e-4);
        EXPECT_LE(TC::VectorEx::ToVector2f(capsule[size_t(i)]).x, 1.0f + 1e-4f);
    }
    for (int i = 6; i < 12; ++i) {
        EXPECT_NEAR(Distance(capsule[size_t(i)], end), 0.5, 1e-4);
        EXPECT_GE(TC::VectorEx::ToVector2f(capsule[size_t(i)]).x, 3.0f - 1e-4f);
    }
    // Half circles of radius 0.5 plus a 2 x 1 band, less what 10 segments cut off.
    double area = std::fabs(ClipperLib::Area(capsule)) / 1e10;
    // A ten-sided circle of radius 0.5 has an area of about 0.735, so the capsule comes to about
    // 2.735, between 2.7 and the 2.785 of a truly round one.
    EXPECT_GT(area, 2.0 + 0.7);
    EXPECT_LT(area, 2.0 + M_PI * 0.25);
}

// The dividend depends on the direction of the stroke alone. It is 1 / 1.4 = 0.7142857 on the
// diagonals and that divided by the square root of two, 0.505076, along the axes; other directions
// fall between the two.
TEST(TerrainClipShapes, TouchLineDividendStaysBetweenItsBounds) {
    struct Case {
        const char* name;
        engine::Vector2 d;
        float dividend;
    };
    const Case cases[] = {
        {"level right", {1, 0}, 0.505076f}, {"level left", {-1, 0}, 0.505076f},
        {"upright", {0, 1}, 0.505076f},     {"down", {0, -1}, 0.505076f},
        {"45 up", {1, 1}, 0.7142857f},      {"45 down", {1, -1}, 0.7142857f},
        {"135", {-1, 1}, 0.7142857f},       {"-135", {-1, -1}, 0.7142857f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TC::TouchLineOverlapCheck line({0, 0}, c.d);
        EXPECT_NEAR(line.dividend, c.dividend, 1e-4f);
        // Upright strokes have no finite slope, so the line's coefficients must not be derived by
        // way of one.
        EXPECT_TRUE(std::isfinite(line.a) && std::isfinite(line.b) && std::isfinite(line.c));
    }
    // Every whole degree is tried from a start away from the origin, so an offset that leaked into
    // the dividend would show up here.
    for (int deg = 0; deg < 360; ++deg) {
        float r = float(deg) * float(M_PI) / 180.0f;
        TC::TouchLineOverlapCheck line({1, 2}, {1 + std::cos(r), 2 + std::sin(r)});
        EXPECT_GE(line.dividend, 0.505f) << deg;
        EXPECT_LE(line.dividend, 0.7143f) << deg;
        // The margin size / dividend: 1.4 to about 1.98 block sizes.
        EXPECT_GE(1.0f / line.dividend, 1.39f);
        // The largest margin belongs to strokes along the axes: 1 / 0.505076 is about 1.98.
        EXPECT_LE(1.0f / line.dividend, 1.981f);
        EXPECT_NEAR(line.GetDistance({1, 2}), 0.0f, 1e-5f);
    }
}

class TerrainClipperTest : public TerrainTest {
protected:
    // The component is added while its object is inactive, which holds back its start-up until the
    // position is set. Pass active as false when the clipper also needs its terrain first; the
    // caller then activates the object.
    template <class T> T* Clipper(engine::Vector3 position, bool active = true) {
        auto* go = engine::GameObject::Create("Clipper");
        go->GetTransform()->SetPosition(position);
        go->SetActive(false);
        auto* c = go->AddComponent<T>();
        if (active) go->SetActive(true);
        return c;
    }
};

TEST_F(TerrainClipperTest, LaserCutterAwakeClipperCutsEachTimeItIsEnabled) {
    auto* terrain = MakeTerrain(10, 10, 1.0f, 0.0f, {-5, -5, 0});
    auto* go = engine::GameObject::Create("Clipper");
    go->SetActive(false);
    go->GetTransform()->SetPosition({0.5f, 0.5f, 0}); // terrain-local (5.5, 5.5)
    auto* clipper = go->AddComponent<LCC::AwakeCircleClipper>();
    clipper->terrain = terrain;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(clipper->radius, 0.6f);
    EXPECT_EQ(clipper->clipPosition, engine::Vector2(5.5f, 5.5f));
    double afterFirst = TerrainArea(*terrain);
    // A ten-sided circle of radius 0.6 removes about 1.058, so 0.9 shows a whole cut and not a
    // sliver.
    EXPECT_LT(afterFirst, 100.0 - 0.9);
    Frames(3);
    EXPECT_DOUBLE_EQ(TerrainArea(*terrain), afterFirst); // not every frame
    go->GetTransform()->SetPosition({2.5f, 0.5f, 0});
    // Moving alone cuts nothing; switching the component off and on does. The new centre is two
    // units from the old one, so the circles don't overlap and the loss is exactly doubled.
    clipper->SetEnabled(false);
    clipper->SetEnabled(true);
    EXPECT_NEAR(TerrainArea(*terrain), 100.0 - 2.0 * (100.0 - afterFirst), 1e-4);
}

TEST_F(TerrainClipperTest, SafeExplodeAwakeClipperCutsOnceOnItsFirstFrame) {
    auto* terrain = MakeTerrain(10, 10);
    auto* clipper = Clipper<SE::AwakeCircleClipper>({4.5f, 4.5f, 0}, false);
    clipper->terrain = terrain;
    clipper->GetGameObject()->SetActive(true);
    // Activation alone leaves the terrain whole, unlike the laser cutter's clipper, which cuts as
    // soon as it is enabled.
    EXPECT_DOUBLE_EQ(TerrainArea(*terrain), 100.0);
    Frame();
    double after = TerrainArea(*terrain);
    EXPECT_LT(after, 100.0 - 0.9);
    clipper->SetEnabled(false);
    clipper->SetEnabled(true);
    Frames(2);
    EXPECT_DOUBLE_EQ(TerrainArea(*terrain), after);
}

TEST_F(TerrainClipperTest, ActiveAndUpdateClippersCutEveryFrameTheyMay) {
    auto* terrain = MakeTerrain(10, 10);
    auto* active = Clipper<LCC::ActiveCircleClipper>({1.5f, 1.5f, 0}, false);
    active->terrain = terrain;
    active->GetGameObject()->SetActive(true);
    auto* digger = Clipper<SE::UpdateCircleClipper>({7.5f, 7.5f, 0});
    digger->Init(terrain);
    EXPECT_FLOAT_EQ(digger->radius, 0.6f);
    Frame();
    double afterOne = TerrainArea(*terrain);
    EXPECT_LT(afterOne, 100.0 - 0.9);
    // Two circles would remove about 2.1, so a loss below 1.2 leaves room for one only.
    EXPECT_GT(afterOne, 100.0 - 1.2); // the digger is still off
    digger->SetClipEnabled(true);
    active->GetTransform()->SetPosition({3.5f, 1.5f, 0});
    Frame();
    // Three separate circles are gone by now: two from the active clipper, which moved two units
    // between frames, and the digger's first.
    EXPECT_NEAR(TerrainArea(*terrain), 100.0 - 3.0 * (100.0 - afterOne), 1e-4);
}

class TouchClipperTest : public TerrainClipperTest {
protected:
    // Input is set up after the base fixture and reset before the base is torn down, so it never
    // outlasts the engine state beneath it.
    void SetUp() override {
        TerrainClipperTest::SetUp();
        engine::Input::Reset();
        engine::Input::Install();
        auto* go = engine::GameObject::Create("Camera");
        go->GetTransform()->SetPosition({5, 5, -17});
        camera = go->AddComponent<engine::Camera>();
        camera->Orthographic = true;
        // Half the view's height is 6, so around y = 5 the camera sees from -1 to 11, the full
        // height of the ten-unit terrain.
        camera->OrthographicSize = 6;
    }
    void TearDown() override {
        engine::Input::Reset();
        TerrainClipperTest::TearDown();
    }
    engine::Vector2 Screen(engine::Vector2 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // The clipper is already active when it gets its terrain and camera, so both must be in place
    // before the first frame is stepped.
    SE::RuntimeCircleClipper* TouchClipper(TC::DestructibleTerrain* terrain) {
        auto* clipper = Clipper<SE::RuntimeCircleClipper>({0, 0, 0});
        clipper->terrain = terrain;
        clipper->mainCamera = camera;
        return clipper;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(TouchClipperTest, AFingerMovingSlowlyCutsACapsuleEveryThirdFrame) {
    auto* terrain = MakeTerrain(10, 10);
    auto* clipper = TouchClipper(terrain);
    EXPECT_FLOAT_EQ(clipper->radius, 0.6f);
    EXPECT_FLOAT_EQ(clipper->cameraZPos, -17.0f);

    engine::Vector2 start(3.0f, 5.0f);
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, Screen(start));
    Frame();
    EXPECT_EQ(clipper->touchPhase, 0);
    // Ten points mean the press cut a circle; a capsule would have twelve.
    EXPECT_EQ(clipper->vertices.size(), 10u);
    EXPECT_NEAR(clipper->currentTouchPoint.x, 3.0f, 1e-3f);
    EXPECT_NEAR(clipper->currentTouchPoint.y, 5.0f, 1e-3f);
    double afterDown = TerrainArea(*terrain);
    EXPECT_LT(afterDown, 100.0 - 0.9);

    std::vector<int> cutFrames;
    for (int frame = 1; frame <= 9; ++frame) {
        engine::Vector2 previous = clipper->previousTouchPoint;
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved,
                                   Screen({start.x + 0.04f * float(frame), start.y}));
        Frame();
        // The previous touch point moves only when a cut is made, so a change in it marks a
        // cutting frame. Two moves of 0.04 make 0.08 and are held back; the third makes 0.12 and
        // cuts.
        if (!(clipper->previousTouchPoint == previous)) {
            cutFrames.push_back(frame);
            EXPECT_EQ(clipper->vertices.size(), 12u);
            // The capsule spans the three moves since the last cut.
            EXPECT_NEAR(clipper->previousTouchPoint.x - previous.x, 0.12f, 2e-3f);
        }
    }
    EXPECT_EQ(cutFrames, (std::vector<int>{3, 6, 9}));
    // The finger travels 0.36 in all and the stroke is 1.2 wide, so about 0.43 more is removed.
    EXPECT_LT(TerrainArea(*terrain), afterDown - 0.3);
}

TEST_F(TouchClipperTest, AFingerThatStaysPutCutsOneCircle) {
    auto* terrain = MakeTerrain(10, 10);
    auto* clipper = TouchClipper(terrain);
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, Screen({5.5f, 5.5f}));
    Frame();
    double after = TerrainArea(*terrain);
    EXPECT_LT(after, 100.0 - 0.9);
    Frames(4);
    // Still ten points: holding the finger down has not replaced the circle with a capsule.
    EXPECT_EQ(clipper->vertices.size(), 10u);
    EXPECT_DOUBLE_EQ(TerrainArea(*terrain), after);
}

// The touch clipper's move test uses the infinite line through the stroke;
// its box keeps the blocks near the segment.
TEST_F(TouchClipperTest, AMoveTouchesOnlyTheBlocksNearItsStroke) {
    auto* terrain = MakeTerrain(10, 10);
    auto* clipper = TouchClipper(terrain);
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, Screen({2.5f, 2.5f}));
    Frame();
    // A mesh's version changes when the block is rebuilt. The versions are taken after the press,
    // so only the move's rebuilds count.
    std::vector<uint32_t> versions;
    for (const auto& b : terrain->blocks)
        versions.push_back(b->mesh->Version());
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, Screen({4.5f, 2.5f}));
    Frame();
    EXPECT_EQ(clipper->touchPhase, 1);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            // Blocks are stored row by row, x + 10 * y, so the versions must be looked up in the
            // same way.
            bool rebuilt = terrain->BlockAt(x, y)->mesh->Version() != versions[size_t(x + 10 * y)];
            // The stroke from x 2.5 to 4.5 at y 2.5, widened by 0.6, spans x 1.9 to 5.1 and y 1.9
            // to 3.1, which gives columns 1 to 5 and rows 1 to 3.
            bool inBox = x >= 1 && x <= 5 && y >= 1 && y <= 3;
            if (!inBox) {
                EXPECT_FALSE(rebuilt) << x << "," << y;
            }
        }
    EXPECT_TRUE(terrain->BlockAt(3, 2)->mesh->Version() != versions[3 + 10 * 2]);
}

TEST_F(TouchClipperTest, LaserCutterTouchClipperCutsOnlyWhileHookedAndWithHalfItsDiameter) {
    auto* terrain = MakeTerrain(10, 10);
    auto* clipper = Clipper<LCC::RuntimeCircleClipper>({0, 0, 0});
    clipper->terrain = terrain;
    clipper->_cameraZPos = -17.0f;
    clipper->Init(camera);
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, Screen({5.5f, 5.5f}));
    Frame();
    // Having a terrain and a camera is not enough: the clipper ignores touches until its control
    // is enabled.
    EXPECT_DOUBLE_EQ(TerrainArea(*terrain), 100.0);
    // The first touch is ended and stepped past, so the cut below can come only from the new
    // finger.
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, Screen({5.5f, 5.5f}));
    Frames(2);
    clipper->Control_Enabled();
    clipper->Control_Enabled(); // hooked once
    EXPECT_FLOAT_EQ(clipper->radius, 0.6f);
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, Screen({5.5f, 5.5f}));
    Frame();
    double after = TerrainArea(*terrain);
    // A regular polygon of n corners has the area n / 2 * r * r * sin(2 * pi / n), here about
    // 1.058. A radius of 1.2, the full diameter, would remove four times as much.
    EXPECT_NEAR(100.0 - after, 0.5 * 10 * 0.36 * std::sin(2 * M_PI / 10), 1e-3);
    clipper->Control_Disabled();
    // A hook left over from the repeated enabling would still answer this two-unit move after a
    // single disable.
    engine::Input::InjectTouch(1, engine::TouchPhase::Moved, Screen({7.5f, 5.5f}));
    Frame();
    EXPECT_DOUBLE_EQ(TerrainArea(*terrain), after);
}

} // namespace
} // namespace heist::testing
