// Bodies on the terrain: edge colliders hold them and let them go where a cut
// takes the ground away, even when they had fallen asleep on it.
#include "tests/minigames/terrain/TerrainFixture.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/time/Engine.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

class TerrainPhysics : public TerrainTest {
protected:
    engine::Rigidbody2D* Ball(engine::Vector2 at, float radius) {
        auto* go = engine::GameObject::Create("Ball");
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return go->AddComponent<engine::Rigidbody2D>();
    }
    static void FixedFrames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Step(0.02);
    }
    static float Y(engine::Rigidbody2D* b) { return b->GetTransform()->Position().y; }
};

TEST_F(TerrainPhysics, ABallRestingOnABlockFallsWhenTheBlockUnderItIsCut) {
    auto* terrain = MakeTerrain(10, 4);
    // The top row is a border: its upper side has a collider.
    auto* ball = Ball({5.5f, 4.5f}, 0.25f);
    FixedFrames(150);
    ASSERT_NEAR(Y(ball), 4.25f, 0.05f);
    ASSERT_FALSE(ball->IsAwake()); // asleep: only a wake brings it down
    terrain->ExecuteClip(PolygonClip::Rect(5.0f, 2.999f, 6.0f, 4.5f));
    FixedFrames(50);
    // Down the shaft onto the block below, whose top is now a wall.
    EXPECT_NEAR(Y(ball), 3.25f, 0.05f);
    EXPECT_NEAR(ball->GetTransform()->Position().x, 5.5f, 0.05f);
}

TEST_F(TerrainPhysics, ABallFallsThroughAHoleCutInsideOneBlockAndRestsInIt) {
    auto* terrain = MakeTerrain(10, 4);
    auto* ball = Ball({5.5f, 4.4f}, 0.15f);
    FixedFrames(150);
    ASSERT_FALSE(ball->IsAwake());
    // A channel down from the surface into a pocket inside block (5, 2).
    terrain->ExecuteClip(PolygonClip::Rect(5.2f, 2.3f, 5.8f, 4.5f));
    FixedFrames(80);
    EXPECT_NEAR(Y(ball), 2.45f, 0.05f);
}

} // namespace
} // namespace heist::testing
