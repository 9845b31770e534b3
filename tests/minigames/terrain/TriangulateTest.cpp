// The front face: the ear clipper, holes, outlines the step budget does not
// finish, and a property test over seeded random clips.
#include "tests/minigames/terrain/TerrainFixture.h"

#include "minigames/terrain/Triangulate.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace heist::testing {
namespace {

// Adds up the front triangles' areas without their sign, so a gap lowers the sum, an overlap
// raises it, and a flipped triangle cannot cancel a good one. Turning is reported apart through
// allClockwise, which starts true and so stays true for a mesh with no front triangles.
double FrontArea(const engine::Mesh& mesh, bool* allClockwise = nullptr) {
    double a = 0;
    if (allClockwise) *allClockwise = true;
    for (const auto& t : FrontTriangles(mesh)) {
        double s = SignedArea(t);
        // SignedArea is negative for clockwise, so a positive value is a flipped triangle. The
        // 1e-9 slack lets slivers of almost no area through.
        if (s > 1e-9 && allClockwise) *allClockwise = false;
        a += std::fabs(s);
    }
    return a;
}

std::vector<engine::Vector3> FrontRun(std::initializer_list<engine::Vector2> points) {
    std::vector<engine::Vector3> v;
    for (const auto& p : points)
        v.emplace_back(p.x, p.y, 0.0f);
    return v;
}

double TrianglesArea(const std::vector<engine::Vector3>& v, const std::vector<int>& t) {
    double a = 0;
    // Written as i + 2 < size rather than i < size - 2, because size_t would wrap round on an
    // empty list.
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        a += std::fabs(SignedArea({v[size_t(t[i])], v[size_t(t[i + 1])], v[size_t(t[i + 2])]}));
    return a;
}

TEST(Triangulate, ClipsClockwiseRunsAndSkipsShortOnes) {
    struct Case {
        const char* name;
        std::vector<engine::Vector3> vertices;
        size_t triangles;
        double area;
    };
    // A simple outline of n corners splits into n - 2 triangles. The L has 6 corners, so 4
    // triangles, and its area is the 2 x 2 square less the missing unit corner: 4 - 1 = 3. Two
    // points enclose nothing and must give no indices.
    const Case cases[] = {
        {"triangle", FrontRun({{0, 0}, {0, 1}, {1, 0}}), 1, 0.5},
        {"square", FrontRun({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 2, 1.0},
        {"two points", FrontRun({{0, 0}, {0, 1}}), 0, 0.0},
        {"L shape", FrontRun({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}), 4, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> t;
        TC::Triangulate::Execute(c.vertices, 0, int(c.vertices.size()), t);
        EXPECT_EQ(t.size(), 3 * c.triangles);
        EXPECT_NEAR(TrianglesArea(c.vertices, t), c.area, 1e-6);
    }
}

// A clockwise spiral arm, two turns: the plain clipper's 3n steps end with
// a third of it still open.
TEST(Triangulate, AnOutlineTheStepBudgetDoesNotFinishIsFilledToTheEnd) {
    // Each side of the arm gets 25 points, since the loop includes both ends, so the outline has
    // 50 corners. The radius grows by 1 a turn while the arm is 0.5 wide, which leaves a 0.5 gap
    // between turns and keeps the outline from touching itself.
    const int perTurn = 12, steps = 2 * perTurn;
    std::vector<engine::Vector3> outer, inner;
    for (int k = 0; k <= steps; ++k) {
        double angle = -2.0 * M_PI * k / perTurn;
        double r = 1.0 + double(k) / perTurn;
        inner.emplace_back(float(r * std::cos(angle)), float(r * std::sin(angle)), 0.0f);
        outer.emplace_back(float((r + 0.5) * std::cos(angle)), float((r + 0.5) * std::sin(angle)), 0.0f);
    }
    std::vector<engine::Vector3> v = outer;
    // The inner side is appended backwards, so the outline runs out along the outer edge and
    // returns along the inner one. In forward order the closing edges would cross the arm.
    v.insert(v.end(), inner.rbegin(), inner.rend());
    double expected = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const auto &a = v[i], &b = v[(i + 1) % v.size()];
        // The shoelace sum over the whole ring; the modulo above brings in the edge from the last
        // corner back to the first.
        expected += 0.5 * (double(a.x) * b.y - double(b.x) * a.y);
    }
    ASSERT_LT(expected, 0.0); // clockwise, as the front writes outers
    std::vector<int> t;
    EXPECT_TRUE(TC::Triangulate::Execute(v, 0, int(v.size()), t));
    // 50 corners make 48 triangles, or 144 indices. A clipper that gave up early would return
    // fewer.
    EXPECT_EQ(t.size(), 3 * (v.size() - 2));
    // The area of the triangles is summed unsigned, hence the minus on the clockwise outline's
    // negative area.
    EXPECT_NEAR(TrianglesArea(v, t), -expected, 1e-4);
    bool clockwise = true;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        clockwise =
            clockwise && SignedArea({v[size_t(t[i])], v[size_t(t[i + 1])], v[size_t(t[i + 2])]}) <= 1e-9;
    EXPECT_TRUE(clockwise);
}

TEST_F(TerrainTest, AHoleInsideOneBlockIsLeftOpenInTheFront) {
    auto* terrain = MakeTerrain(3, 3);
    terrain->ExecuteClip(PolygonClip::Circle({1.5f, 1.5f}, 0.3f));
    auto* block = terrain->BlockAt(1, 1);
    // Entry 0 is the block's outer outline and entry 1 the hole, so the index below relies on this
    // count.
    ASSERT_EQ(block->polygons.size(), 2u);
    // Clipper gives a hole a negative area, so the sign is turned. Dividing by 1e10 undoes the
    // 100,000 integer steps a unit on both axes.
    double holeArea = -ClipperLib::Area(block->polygons[1]) / 1e10;
    // Guards against a hole too small to prove anything: a regular ten-sided outline with its
    // corners at radius 0.3 covers about 0.26.
    ASSERT_GT(holeArea, 0.2);
    bool clockwise = false;
    EXPECT_NEAR(FrontArea(*block->mesh, &clockwise), 1.0 - holeArea, 1e-5);
    EXPECT_TRUE(clockwise);
    // No front triangle covers the hole's centre.
    for (const auto& tri : FrontTriangles(*block->mesh)) {
        // Triangles go back to Clipper's integer grid, where the hole's centre (1.5, 1.5) is
        // (150000, 150000).
        TC::Polygon p{TC::VectorEx::ToVector2i({tri[0].x, tri[0].y}),
                      TC::VectorEx::ToVector2i({tri[1].x, tri[1].y}),
                      TC::VectorEx::ToVector2i({tri[2].x, tri[2].y})};
        // PointInPolygon gives 0 only for a point outside; 1 is inside and -1 on the edge, so a
        // triangle merely touching the centre fails as well.
        EXPECT_EQ(ClipperLib::PointInPolygon(TC::IntPoint(150000, 150000), p), 0);
    }
    // Its wall and collider are the hole's ring, closed.
    ASSERT_EQ(block->EdgeChains().size(), 1u);
    // Ten corners plus the first one repeated to close the ring.
    EXPECT_EQ(block->EdgeChains()[0].size(), 11u);
    EXPECT_EQ(block->colliders.size(), 1u);
}

TEST_F(TerrainTest, TwoHolesAndAnIslandInOneBlockAreAllDrawnRight) {
    auto* terrain = MakeTerrain(1, 1, 4.0f);
    terrain->ExecuteClip(PolygonClip::Rect(0.3f, 0.5f, 0.9f, 3.5f));
    // A square frame: the island inside it stands free in the second hole.
    terrain->ExecuteClip(PolygonClip::Rect(1.0f, 1.0f, 3.0f, 1.4f));
    // The four bars overlap at their corners. Together they cut the 2 x 2 square from 1 to 3 and
    // spare the 1.2 x 1.2 middle from 1.4 to 2.6.
    terrain->ExecuteClip(PolygonClip::Rect(1.0f, 2.6f, 3.0f, 3.0f));
    terrain->ExecuteClip(PolygonClip::Rect(1.0f, 1.0f, 1.4f, 3.0f));
    terrain->ExecuteClip(PolygonClip::Rect(2.6f, 1.0f, 3.0f, 3.0f));
    auto* block = terrain->BlockAt(0, 0);
    // The outer outline, the slot, the frame's hole and the island within it.
    ASSERT_EQ(block->polygons.size(), 4u);
    double expected = PolygonArea(block->polygons);
    // The slot takes 0.6 x 3 = 1.8 and the frame 4 - 1.44 = 2.56, so 11.64 of the 16 remains.
    EXPECT_NEAR(expected, 16.0 - 1.8 - (4.0 - 1.44), 1e-4);
    bool clockwise = false;
    EXPECT_NEAR(FrontArea(*block->mesh, &clockwise), expected, 1e-4);
    EXPECT_TRUE(clockwise);
    // Three closed rings of wall beside the outer border's chains.
    EXPECT_EQ(block->EdgeChains().size(), 4u);
}

// Walls and colliders must follow exactly the edges of the kept outlines that
// do not run along a seam.
void ExpectWallsOnNonSeamEdges(const TC::DestructibleTerrain& terrain, int x, int y) {
    const auto* block = terrain.BlockAt(x, y);
    TC::BlockSimplification bounds = terrain.SimplificationFor(x, y);
    // Edges are stored start to end, so a wall running the wrong way is a mismatch too. A multimap
    // keeps repeated edges, which a map would drop.
    std::multimap<std::pair<long long, long long>, std::pair<long long, long long>> expected, walls;
    // Rounds back to the integer grid, so float noise in a collider point cannot make two equal
    // corners differ.
    auto key = [](const engine::Vector2& p) {
        return std::pair<long long, long long>(std::llround(p.x * 100000.0), std::llround(p.y * 100000.0));
    };
    for (const auto& poly : block->polygons) {
        for (size_t i = 0; i < poly.size(); ++i) {
            const auto& a = poly[i];
            const auto& b = poly[(i + 1) % poly.size()];
            // A shared bit means both ends lie on the same seam side. An edge that crosses from
            // one side to another shares none and must have a wall.
            if (bounds.SideMask(a) & bounds.SideMask(b)) continue;
            expected.emplace(key(TC::VectorEx::ToVector2f(a)), key(TC::VectorEx::ToVector2f(b)));
        }
    }
    size_t segments = 0;
    for (const auto& chain : block->EdgeChains())
        for (size_t i = 0; i + 1 < chain.size(); ++i, ++segments)
            walls.emplace(key(chain[i]), key(chain[i + 1]));
    EXPECT_EQ(walls, expected) << "block " << x << "," << y;
    // One quad a segment behind the front, each reaching back to depth.
    size_t front = 0;
    for (const auto& poly : block->polygons)
        front += poly.size();
    // Wall quads share no vertices with the front or with each other. Outlines of 4 and 10 corners
    // with 10 wall segments would give 14 + 4 x 10 = 54.
    EXPECT_EQ(size_t(block->mesh->VertexCount()), front + 4 * segments);
    // Must stop the check on a mismatch, as the loop below indexes both lists together.
    ASSERT_EQ(block->colliders.size(), block->EdgeChains().size());
    for (size_t i = 0; i < block->colliders.size(); ++i)
        EXPECT_EQ(block->colliders[i]->Points(), block->EdgeChains()[i]);
}

struct RandomCase {
    const char* name;
    float epsilonPercent;
    int clips;
    unsigned seed;
};

class TerrainRandomClips : public TerrainTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(TerrainRandomClips, FrontCoversExactlyTheMaterialAndWallsFollowTheCuts) {
    const RandomCase& c = GetParam();
    auto* terrain = MakeTerrain(6, 6, 1.0f, c.epsilonPercent);
    std::mt19937 rng(c.seed);
    // Centres reach half a unit beyond the 6 x 6 slab, so some clips straddle its outer border.
    std::uniform_real_distribution<float> pos(-0.5f, 6.5f), size(0.1f, 0.9f);
    std::uniform_int_distribution<int> kind(0, 2), segments(5, 24);
    ClipperLib::Paths all;
    for (int i = 0; i < c.clips; ++i) {
        engine::Vector2 centre(pos(rng), pos(rng));
        float r = size(rng);
        // One kind in three is a rectangle, 2r wide and r high; the rest are circles of 5 to 24
        // segments.
        PolygonClip clip = kind(rng) == 0 ? PolygonClip::Rect(centre.x - r, centre.y - r * 0.5f, centre.x + r,
                                                              centre.y + r * 0.5f)
                                          : PolygonClip::Circle(centre, r, segments(rng));
        terrain->ExecuteClip(clip);
        TC::Polygon outline = clip.Outline();
        // One turning for all, so their non-zero union is the union.
        if (ClipperLib::Area(outline) < 0) std::reverse(outline.begin(), outline.end());
        all.push_back(outline);
    }
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            const auto* block = terrain->BlockAt(x, y);
            // The kept outlines are the measure here, so this check also holds when simplification
            // has moved them off the exact cut.
            double material = PolygonArea(block->polygons);
            bool clockwise = false;
            EXPECT_NEAR(FrontArea(*block->mesh, &clockwise), material, 1e-4) << "block " << x << "," << y;
            EXPECT_TRUE(clockwise) << "block " << x << "," << y;
            ExpectWallsOnNonSeamEdges(*terrain, x, y);
        }
    if (c.epsilonPercent == 0.0f) {
        // Without simplification the grid holds the slab minus every clip, to rounding.
        ClipperLib::Clipper clipper;
        // Six blocks of one unit at 100,000 steps each make a side of 600000.
        clipper.AddPath(TC::Polygon{{0, 0}, {600000, 0}, {600000, 600000}, {0, 600000}},
                        ClipperLib::ptSubject, true);
        clipper.AddPaths(all, ClipperLib::ptClip, true);
        ClipperLib::Paths rest;
        // With one turning, two overlapping clips wind to 2 and still count as filled. Opposite
        // turnings would sum to 0 and leave the overlap uncut.
        clipper.Execute(ClipperLib::ctDifference, rest, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        double restArea = 0;
        for (const auto& p : rest)
            restArea += ClipperLib::Area(p) / 1e10;
        EXPECT_NEAR(TerrainArea(*terrain), restArea, 1e-4);
    }
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Seeds, TerrainRandomClips,
                         ::testing::Values(RandomCase{"few_exact", 0.0f, 12, 1},
                                           RandomCase{"many_exact", 0.0f, 60, 2},
                                           RandomCase{"many_simplified", 2.0f, 60, 3},
                                           RandomCase{"dense_simplified", 5.0f, 150, 4},
                                           RandomCase{"dense_exact", 0.0f, 150, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace heist::testing
