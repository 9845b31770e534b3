// The corridor as authored: layers, the way through, the intro's binding
// and the restart flags; the scripted players winning and losing.
#include "tests/content/minigames/SpyDart/SpyDartContentFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics3d/Collider.h"

#include <algorithm>

namespace heist::testing {
namespace {

using SpyDartContent = SpyDartContentFixture;
using SDC::SD::BoomerangBehaviour;

// Walks the built template rather than the authored data, so it proves what the game really holds.
// Counting is per collider, not per object: a second collider on one obstacle would make seven and
// fail.
TEST_F(SpyDartContent, SixObstaclesOnTheirLayerAndOneGoalOnItsOwn) {
    Start();
    int obstacles = 0, goals = 0;
    for (auto* c : Game()->GetGameObject()->GetComponentsInChildren<engine::Collider>(true)) {
        int layer = c->GetGameObject()->Layer();
        obstacles += layer == BoomerangBehaviour::ObstacleLayer;
        goals += layer == BoomerangBehaviour::GoalLayer;
        if (layer == BoomerangBehaviour::ObstacleLayer || layer == BoomerangBehaviour::GoalLayer) {
            EXPECT_TRUE(c->IsTrigger()) << c->GetGameObject()->Name << " is met by the boomerang's trigger";
        }
    }
    EXPECT_EQ(obstacles, 6);
    EXPECT_EQ(goals, 1);
    bool laser = false, crate = false;
    for (auto& o : SDC::Obstacles()) {
        laser |= o.Kind == SDC::ObstacleKind::LaserGate;
        crate |= o.Kind == SDC::ObstacleKind::Crate;
        // Only centres are compared with the goal's plane; an obstacle's depth is not taken into
        // account.
        EXPECT_LT(o.Center.z, SDC::GoalZ) << o.Name << " stands before the goal";
    }
    EXPECT_TRUE(laser && crate) << "laser gates and crates";
    EXPECT_NE(Controller()->_defaultBoomerang.Get(), nullptr);
    EXPECT_NE(Controller()->_rewardedBoomerang.Get(), nullptr);
}

// Samples three depths per obstacle, finds where the route wants the boomerang at each, and
// measures the gap from that point to the obstacle's rectangle in x and y.
TEST_F(SpyDartContent, TheRouteMissesEveryObstacleInsideTheSteeringBox) {
    auto route = SDC::Route();
    ASSERT_FALSE(route.empty());
    for (auto& o : SDC::Obstacles()) {
        SCOPED_TRACE(o.Name);
        // Where the boomerang wants to be while it passes the obstacle, entry to exit.
        for (float z : {o.Center.z - o.Size.z * 0.5f - SDC::BoomerangRadius, o.Center.z,
                        o.Center.z + o.Size.z * 0.5f + SDC::BoomerangRadius}) {
            engine::Vector2 at;
            // The last waypoint reached wins, so the route has to be listed by rising FromZ. With
            // waypoints from 0, 5 and 9, a z of 7 takes the one from 5.
            for (auto& p : route)
                if (z >= p.FromZ) at = p.Position;
            EXPECT_LE(std::abs(at.x), 1.0f) << "inside the steering box";
            EXPECT_LE(std::abs(at.y), 1.0f);
            // Distance beyond the rectangle's edge on this axis, zero while inside its width: a
            // point at 0.8 beside a box of width 1 centred on 0 is 0.3 away.
            float dx = std::max(0.0f, std::abs(at.x - o.Center.x) - o.Size.x * 0.5f);
            float dy = std::max(0.0f, std::abs(at.y - o.Center.y) - o.Size.y * 0.5f);
            // Both sides are squared, so the 1.4 asks for about 1.18 radii of real distance,
            // measured diagonally when the route passes a corner.
            EXPECT_GT(dx * dx + dy * dy, SDC::BoomerangRadius * SDC::BoomerangRadius * 1.4f)
                << "the route clears it with room to spare at z " << z;
        }
    }
    // The first crate blocks where the boomerang starts, or the corridor would play itself.
    auto& first = SDC::Obstacles().front();
    EXPECT_GT(first.Center.y + first.Size.y * 0.5f, -SDC::BoomerangRadius);
}

TEST_F(SpyDartContent, TheIntroStartsTheSteeringAndTheFlagsAreOff) {
    Start();
    auto* game = Game();
    EXPECT_EQ(game->GameType(), Managers::MiniGameTypes::SpyDart);
    EXPECT_FALSE(game->HideRestartButton());
    EXPECT_FALSE(game->HasOwnKeyCollectionImplementation());
    EXPECT_FALSE(game->HasOwnRestartSystem());
    ASSERT_NE(game->_animator.Get(), nullptr);
    ASSERT_NE(game->_animator->GetComponent<SDC::SD::SpyDartMinigameManager>(), nullptr);
    bool binds = false;
    // One matching event in any state's clip is enough, and states without a clip are skipped.
    for (auto& layer : game->_animator->Controller()->Layers)
        for (auto& state : layer.States)
            if (state.Clip)
                for (auto& e : state.Clip->Events)
                    binds |= e.FunctionName == "InitializeController";
    EXPECT_TRUE(binds);
    EXPECT_TRUE(game->_animator->Controller()->Layers[0].States.size() >= 2) << "an intro and a finish";
}

// Two whole plays share one test body. GoogleTest also calls SetUp before the body and TearDown
// after it, so both have to stand being run twice in a row.
TEST_F(SpyDartContent, TheWinningScriptStabsTheButtonAndTheLosingOneCrashes) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "winning" : "losing");
        SetUp();
        Start(win);
        ASSERT_TRUE(PlayUntil([&] { return FinishedWith.has_value(); }, 30.0));
        EXPECT_EQ(FinishedWith, std::optional<bool>(win));
        EXPECT_EQ(Scores,
                  win ? std::vector<int>{SDC::SD::SpyDartMinigameManager::WinScore} : std::vector<int>{});
        // Checked after either outcome, so whatever changes the time scale during a play has to
        // restore it by the time the finish is reported.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        if (!win) {
            EXPECT_LT(Controller()->_forwardMovementTransform->Position().z, SDC::Obstacles()[0].Center.z)
                << "it crashed into the first crate";
        }
        TearDown();
    }
}

} // namespace
} // namespace heist::testing
