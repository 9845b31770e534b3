// The block grid: starting chains, seams, clips that remove everything or
// nothing, simplification, block names and what a clip may touch.
#include "tests/minigames/terrain/TerrainFixture.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace heist::testing {
namespace {

// Checks the block grid behind the destructible terrain by clipping it and reading back what each
// block holds. A clip goes to the blocks it may touch; each of these subtracts it from its
// polygons, then derives edge chains, mesh and colliders from the result, so the tests compare
// these with one another. Chains stand for the terrain's outer edge and for cuts, not for seams
// between blocks. Initialize builds the grid from the terrain's fields, and calling it again
// replaces the blocks, though the old objects are destroyed only when a frame is stepped.
struct ChainCase {
    const char* name;
    int x, y;
    std::vector<size_t> chainLengths;
};

// A chain length counts points: one border side has two and a corner's two sides share one, making
// three. Blocks inside the grid have no exposed side and so neither chain nor collider.
TEST_F(TerrainTest, FreshBlocksHaveChainsOnlyAlongTheOuterBorder) {
    auto* terrain = MakeTerrain(10, 10);
    const ChainCase cases[] = {
        {"interior", 4, 5, {}},          {"left border", 0, 5, {2}},     {"bottom border", 5, 0, {2}},
        {"right border", 9, 4, {2}},     {"top border", 3, 9, {2}},      {"bottom-left corner", 0, 0, {3}},
        {"top-right corner", 9, 9, {3}}, {"top-left corner", 0, 9, {3}}, {"bottom-right corner", 9, 0, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* block = terrain->BlockAt(c.x, c.y);
        ASSERT_NE(block, nullptr);
        std::vector<size_t> lengths;
        for (const auto& chain : block->EdgeChains())
            lengths.push_back(chain.size());
        EXPECT_EQ(lengths, c.chainLengths);
        ASSERT_EQ(block->colliders.size(), c.chainLengths.size());
        for (size_t i = 0; i < block->colliders.size(); ++i)
            EXPECT_EQ(block->colliders[i]->Points().size(), c.chainLengths[i]);
        // Two front triangles, and one wall quad per chain segment.
        size_t segments = 0;
        for (size_t n : c.chainLengths)
            segments += n - 1;
        // The front takes 4 vertices and 6 indices, and each wall quad as many again. A border
        // block thus has 8 and 12, a corner block 12 and 18.
        EXPECT_EQ(block->mesh->VertexCount(), int(4 + 4 * segments));
        EXPECT_EQ(block->mesh->Triangles().size(), 6 + 6 * segments);
    }
}

TEST_F(TerrainTest, CornerChainRunsAlongBothBorderSides) {
    auto* terrain = MakeTerrain(10, 10);
    const auto& chain = terrain->BlockAt(0, 0)->EdgeChains().at(0);
    // The chain comes down the left side to the corner and goes on along the bottom, so the two
    // sides share one collider without a break.
    EXPECT_EQ(chain, (TC::EdgeChain{{0, 1}, {0, 0}, {1, 0}}));
}

TEST_F(TerrainTest, ACrossSeamClipLeavesSeamPointsExactlyOnTheBounds) {
    auto* terrain = MakeTerrain(10, 10);
    // The centre is the point where four blocks meet, so each of them loses one corner.
    terrain->ExecuteClip(PolygonClip::Circle({5.0f, 5.0f}, 0.6f));
    for (auto [x, y] : {std::pair{4, 4}, {5, 4}, {4, 5}, {5, 5}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        auto* block = terrain->BlockAt(x, y);
        ASSERT_EQ(block->polygons.size(), 1u);
        const auto& poly = block->polygons[0];
        // These are the block's own limits in scaled integers; block (4, 4) runs from 400000 to
        // 500000 on both axes.
        TC::BlockSimplification bounds = terrain->SimplificationFor(x, y);
        int onSeam = 0;
        for (const auto& p : poly) {
            EXPECT_TRUE(p.X >= bounds.lowerBound.X && p.X <= bounds.upperBound.X &&
                        p.Y >= bounds.lowerBound.Y && p.Y <= bounds.upperBound.Y);
            // Where the cut meets a seam the point lies on the seam, not beside it.
            bool nearX = std::llabs(p.X - 500000) < 1000, nearY = std::llabs(p.Y - 500000) < 1000;
            // The ten-sided outline has a corner at (5.0, 4.4) but crosses y = 5 partway along a
            // side, near x = 4.43. Clipping has to make a new point there, and one unit of
            // rounding would open a gap or raise a wall along the seam.
            if (nearX && !nearY) {
                EXPECT_EQ(p.X, 500000);
            }
            if (nearY && !nearX) {
                EXPECT_EQ(p.Y, 500000);
            }
            onSeam += (p.X == 500000 || p.Y == 500000) ? 1 : 0;
        }
        // The two ends of the arc are the least that must lie on the seams.
        EXPECT_GE(onSeam, 2);
        // The cut is one arc: one chain, no wall along the seams.
        EXPECT_EQ(block->EdgeChains().size(), 1u);
        EXPECT_EQ(block->colliders.size(), 1u);
    }
    // Blocks beside the cut are untouched.
    EXPECT_EQ(terrain->BlockAt(3, 5)->polygons.at(0).size(), 4u);
    EXPECT_TRUE(terrain->BlockAt(3, 5)->EdgeChains().empty());
}

TEST_F(TerrainTest, FullRemovalLeavesAnEmptyBlockThatLaterClipsLeaveAlone) {
    auto* terrain = MakeTerrain(10, 10);
    auto* block = terrain->BlockAt(0, 0);
    // The numbers are two opposite corners, so the rectangle covers the whole block and ends
    // exactly at its seams, x = 1 and y = 1.
    terrain->ExecuteClip(PolygonClip::Rect(-0.5f, -0.5f, 1.0f, 1.0f));
    EXPECT_TRUE(block->polygons.empty());
    EXPECT_EQ(block->mesh->VertexCount(), 0);
    EXPECT_TRUE(block->mesh->Triangles().empty());
    // The block's own list is emptied at once, while the components stay on the object until the
    // frame below.
    EXPECT_TRUE(block->colliders.empty());
    Frame(); // surplus colliders go in the destroy phase
    EXPECT_TRUE(block->GetGameObject()->GetComponents<engine::EdgeCollider2D>().empty());
    // This circle lies wholly inside the emptied block and must not bring back any geometry.
    terrain->ExecuteClip(PolygonClip::Circle({0.5f, 0.5f}, 0.3f));
    EXPECT_TRUE(block->polygons.empty());
    EXPECT_EQ(block->mesh->VertexCount(), 0);
    // Neighbours are not rebuilt by a cut that stops at their seam.
    EXPECT_EQ(terrain->BlockAt(1, 0)->polygons.at(0).size(), 4u);
    EXPECT_EQ(terrain->BlockAt(1, 0)->EdgeChains().size(), 1u);
}

TEST_F(TerrainTest, AClipOutsideTheGridChangesNothing) {
    auto* terrain = MakeTerrain(10, 10);
    double before = TerrainArea(*terrain);
    // There is a clip beyond each side, one at finite coordinates far too large for the scaled
    // integers, and a rectangle that spans the full height but ends half a unit left of the grid.
    const PolygonClip outside[] = {
        PolygonClip::Circle({-3, 5}, 0.6f),         PolygonClip::Circle({13, 5}, 0.6f),
        PolygonClip::Circle({5, -3}, 0.6f),         PolygonClip::Circle({5, 13}, 0.6f),
        PolygonClip::Circle({-1e30f, 1e30f}, 0.6f), PolygonClip::Rect(-5, -5, -0.5f, 20),
    };
    for (const auto& clip : outside)
        terrain->ExecuteClip(clip);
    EXPECT_DOUBLE_EQ(TerrainArea(*terrain), before);
    // Four points each shows that the blocks did not even gain redundant corners, which an area
    // check would miss.
    for (const auto& b : terrain->blocks)
        EXPECT_EQ(b->polygons.at(0).size(), 4u);
}

TEST_F(TerrainTest, AClipWithNonFiniteBoundsIsRefusedWithAnError) {
    auto* terrain = MakeTerrain(3, 3);
    engine::LogCapture log;
    // Only one coordinate is NaN and the other two points lie in the middle block, so the clip has
    // to be refused as a whole.
    terrain->ExecuteClip(PolygonClip({{NAN, 1.5f}, {1.5f, 1.5f}, {1.5f, 2.0f}}));
    EXPECT_TRUE(log.Contains("clip ignored: its bounds are not finite", engine::LogLevel::Error));
    EXPECT_DOUBLE_EQ(TerrainArea(*terrain), 9.0);
}

TEST_F(TerrainTest, ARebuiltGridTakesTheOldCollidersOutAtOnce) {
    auto* terrain = MakeTerrain(3, 3);
    auto* oldCorner = terrain->BlockAt(0, 0);
    // Casts a ray from outside the grid to the right at half a block's height and returns the
    // object it hits first, or null. Transforms are synced first so that the physics sees changes
    // made since the last step.
    auto leftBorder = [] {
        engine::Physics2D::SyncTransforms();
        auto hit = engine::Physics2D::Raycast({-1.0f, 0.5f}, {1.0f, 0.0f});
        return hit ? hit->collider->GetGameObject() : nullptr;
    };
    ASSERT_EQ(leftBorder(), oldCorner->GetGameObject());
    terrain->Initialize();
    // The old block is switched off at once but destroyed later, which is why its pointer can
    // still be read here. Left active, its collider would lie exactly on the new one.
    EXPECT_FALSE(oldCorner->GetGameObject()->ActiveSelf());
    // The new grid's border stands in for the old one this very frame.
    EXPECT_EQ(leftBorder(), terrain->BlockAt(0, 0)->GetGameObject());
}

TEST_F(TerrainTest, ZeroEpsilonKeepsEveryPointOfTheDifference) {
    auto* terrain = MakeTerrain(3, 3, 1.0f, 0.0f);
    PolygonClip clip = PolygonClip::Circle({1.5f, 1.5f}, 0.3f, 64);
    terrain->ExecuteClip(clip);
    // A hole of 64 points inside the middle block, every one kept.
    auto* block = terrain->BlockAt(1, 1);
    // The circle reaches from 1.2 to 1.8 and so stays inside the block, which leaves the square
    // and the hole as two separate polygons.
    ASSERT_EQ(block->polygons.size(), 2u);
    EXPECT_EQ(block->polygons[0].size() + block->polygons[1].size(), 4u + 64u);
}

TEST_F(TerrainTest, EpsilonThinsTheCutButKeepsPointsOnTheBounds) {
    auto* terrain = MakeTerrain(3, 3, 1.0f, 5.0f);
    terrain->ExecuteClip(PolygonClip::Circle({1.0f, 1.5f}, 0.4f, 64));
    auto* block = terrain->BlockAt(1, 1);
    ASSERT_EQ(block->polygons.size(), 1u);
    const auto& poly = block->polygons[0];
    // Half of the 64-sided outline falls in this block, 33 points with both ends. With the
    // square's 4 corners that makes 37 before thinning, so fewer shows that epsilon took effect.
    EXPECT_LT(poly.size(), 4u + 33u);
    // The arc still starts and ends on the seam it crosses.
    int onLeftSeam = 0;
    for (const auto& p : poly)
        onLeftSeam += p.X == 100000 ? 1 : 0;
    // The four are the block's corners at y = 1 and y = 2 and the arc's ends at 1.1 and 1.9.
    // Thinning away an end would pull the cut off the seam.
    EXPECT_GE(onLeftSeam, 4);
}

TEST_F(TerrainTest, LaserCutterBlocksAreNamedAndReportedInCreationOrder) {
    auto* go = engine::GameObject::Create("Terrain");
    namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh;
    auto* terrain = go->AddComponent<LC::DestructibleTerrain>();
    terrain->resolutionX = 2;
    terrain->resolutionY = 3;
    std::vector<std::string> reported;
    // The callback is set before Initialize so that it hears of each block; by the time it runs
    // the object already has its name.
    terrain->BlockCreated = [&](int x, int y, engine::Transform* t) {
        reported.push_back(std::to_string(x) + "," + std::to_string(y) + " " + t->GetGameObject()->Name);
    };
    EXPECT_TRUE(terrain->blocks.empty()); // built only when its controller asks
    terrain->Initialize();
    // Creation goes up a column before moving to the next, so the number is x * 3 + y: block (1,
    // 2) is 1 * 3 + 2 = 5.
    EXPECT_EQ(reported, (std::vector<std::string>{"0,0 DBlock_0 X 0 Y 0", "0,1 DBlock_1 X 0 Y 1",
                                                  "0,2 DBlock_2 X 0 Y 2", "1,0 DBlock_3 X 1 Y 0",
                                                  "1,1 DBlock_4 X 1 Y 1", "1,2 DBlock_5 X 1 Y 2"}));
    EXPECT_EQ(terrain->BlockAt(1, 2)->GetGameObject()->Name, "DBlock_5 X 1 Y 2");
    EXPECT_EQ(terrain->BlockAt(1, 2)->GetGameObject()->Parent(), go);
}

TEST_F(TerrainTest, SafeExplodeBuildsItsGridOnCreationWithPlainNames) {
    auto* go = engine::GameObject::Create("Terrain");
    // The grid is built on activation, so the object stays inactive until its resolution and block
    // size are set.
    go->SetActive(false);
    namespace SE = MiniGame::SafeExplode_Minigame::SafeExplode_Scripts::Terrain;
    auto* terrain = go->AddComponent<SE::DestructibleTerrain>();
    terrain->resolutionX = 4;
    terrain->resolutionY = 2;
    terrain->blockSize = 0.5f;
    go->SetActive(true);
    ASSERT_EQ(terrain->blocks.size(), 8u);
    // The size is resolution times block size, 4 * 0.5 by 2 * 0.5, and the scaled block size is
    // 0.5 * 100000.
    EXPECT_FLOAT_EQ(terrain->width, 2.0f);
    EXPECT_FLOAT_EQ(terrain->height, 1.0f);
    EXPECT_EQ(terrain->blockSizeScaled, 50000);
    for (const auto& b : terrain->blocks)
        EXPECT_EQ(b->GetGameObject()->Name, "DestructableBlock");
}

TEST_F(TerrainTest, BlocksDrawWithTheTerrainMaterialAndCastNoShadows) {
    auto* terrain = MakeTerrain(2, 2);
    auto material = std::make_shared<engine::Material>();
    terrain->material = material;
    // The fixture has already built a grid, so it is built again for the blocks to take up the new
    // material.
    terrain->Initialize();
    auto* renderer = terrain->BlockAt(1, 1)->GetGameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), material);
    EXPECT_FALSE(renderer->CastShadows);
    EXPECT_TRUE(terrain->BlockAt(1, 1)->mesh->IsDynamic());
}

TEST_F(TerrainTest, InitializingAgainReplacesTheGrid) {
    auto* terrain = MakeTerrain(3, 3);
    terrain->ExecuteClip(PolygonClip::Circle({1.5f, 1.5f}, 0.3f));
    terrain->Initialize();
    // The old blocks are still children until their destruction is carried out; without this frame
    // the count would take in both grids.
    Frame();
    EXPECT_EQ(terrain->GetGameObject()->ChildCount(), 9);
    // The full 9 shows that the hole cut before did not carry over to the new blocks.
    EXPECT_DOUBLE_EQ(TerrainArea(*terrain), 9.0);
}

TEST_F(TerrainTest, AGridWithoutBlocksIsRefusedAndClipsDoNothing) {
    // The cases are no columns, a block size of zero and a negative one. Each leaves the block
    // list empty, and the clip that follows must cope with that.
    for (auto [resX, size] : {std::pair{0, 1.0f}, {3, 0.0f}, {3, -1.0f}}) {
        auto* terrain = MakeTerrain(resX, 3, size);
        EXPECT_TRUE(terrain->blocks.empty());
        terrain->ExecuteClip(PolygonClip::Circle({0.5f, 0.5f}, 0.6f));
    }
}

// A clip whose box spans many blocks rebuilds only those its overlap test admits.
TEST_F(TerrainTest, AClipRebuildsOnlyTheBlocksItMayTouch) {
    auto* terrain = MakeTerrain(10, 10);
    std::vector<uint32_t> versions;
    for (const auto& b : terrain->blocks)
        versions.push_back(b->mesh->Version());
    terrain->ExecuteClip(PolygonClip::Circle({5.0f, 5.0f}, 0.6f));
    int rebuilt = 0;
    for (size_t i = 0; i < terrain->blocks.size(); ++i)
        rebuilt += terrain->blocks[i]->mesh->Version() != versions[i] ? 1 : 0;
    // The circle's box runs from 4.4 to 5.6 on both axes, which takes in columns 4 and 5 and rows
    // 4 and 5: four blocks out of a hundred.
    EXPECT_EQ(rebuilt, 4);
}

} // namespace
} // namespace heist::testing
