// 2D bodies on edge terrain, contacts, forces, transform sync and queries.
#include "tests/engine/physics2d/Physics2DFixture.h"

#include "engine/log/Log.h"
#include "engine/physics2d/internal/ConvexDecomposition.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class World2DTest : public heist::testing::Physics2DTest {
protected:
    static float Y(GameObject* g) { return g->GetTransform()->Position().y; }
    static float X(GameObject* g) { return g->GetTransform()->Position().x; }
};

} // namespace

// The outline is a closed loop because its last point repeats the first. The ball starts 0.1 above
// its rest height of one radius over y = 0, and 200 steps of 0.02 s give it 4 s to land and fall
// asleep.
TEST_F(World2DTest, BallOnEdgeTerrainWakesAndFallsWhenTheBlockUnderItIsClipped) {
    // A block of terrain as an outline, the ball resting on its top.
    auto* terrain = Edges("Terrain", {{-3, -1}, {-3, 0}, {3, 0}, {3, -1}, {-3, -1}});
    auto* ball = Ball("Ball", {0, 0.6f}, 0.5f);
    for (int i = 0; i < 200; ++i)
        FixedFrame();
    auto* rb = ball->GetComponent<Rigidbody2D>();
    ASSERT_NEAR(Y(ball), 0.5f, 0.03f);
    // Sleep is a precondition here: if the ball were still awake, the IsAwake check after the clip
    // would prove nothing about SetPoints waking it.
    ASSERT_FALSE(rb->IsAwake()); // asleep on the terrain
    // Clip a hole under the ball: the outline now dips to y = -1 between -1 and 1.
    terrain->GetComponent<EdgeCollider2D>()->SetPoints(
        {{-3, -1}, {-3, 0}, {-1, 0}, {-1, -1}, {1, -1}, {1, 0}, {3, 0}, {3, -1}, {-3, -1}});
    FixedFrame();
    EXPECT_TRUE(rb->IsAwake());
    for (int i = 0; i < 100; ++i)
        FixedFrame();
    // The floor of the hole is at -1 and the radius is 0.5, so the centre rests at -0.5. The hole
    // is 2 wide and the ball 1, so it fits without catching on the rims.
    EXPECT_NEAR(Y(ball), -0.5f, 0.05f); // resting on the floor of the hole
}

// One two-point line stops a ball from above and another from below. Each centre must end one
// radius, 0.25, from the line on the side it came from; a one-sided edge would let one of them
// pass.
TEST_F(World2DTest, EdgesCollideFromBothSides) {
    Edges("Line", {{-5, 0}, {5, 0}});
    auto* above = Ball("Above", {-2, 2}, 0.25f);
    auto* below = Ball("Below", {2, -2}, 0.25f);
    below->GetComponent<Rigidbody2D>()->SetGravityScale(-1); // falls upwards into the line
    for (int i = 0; i < 150; ++i)
        FixedFrame();
    EXPECT_NEAR(Y(above), 0.25f, 0.03f);
    EXPECT_NEAR(Y(below), -0.25f, 0.03f);
}

// The balls have radius 0.5 and centres 1 apart, so they touch at x = 0.5 from the start. Only A
// carries a recorder, which means the pair is logged from one side and each event gives a single
// line.
TEST_F(World2DTest, ContactStayIsCountedEveryStepForTwoTouchingBalls) {
    Block("Floor", {0, -0.5f}, {20, 1});
    auto* a = Ball("A", {0, 0.5f}, 0.5f);
    auto* b = Ball("B", {1.0f, 0.5f}, 0.5f);
    a->AddComponent<heist::testing::ContactRecorder2D>();
    // Pushed together and kept there.
    a->GetComponent<Rigidbody2D>()->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    // Both bodies are kept awake because the test expects a stay in each step, also once the pair
    // has come to rest.
    b->GetComponent<Rigidbody2D>()->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    int enters = 0, stays = 0, steps = 0;
    for (int i = 0; i < 60; ++i) {
        // Equal and opposite forces press the balls together without moving the pair along the
        // floor. They are added again in each pass because a force acts for one step only.
        a->GetComponent<Rigidbody2D>()->AddForce({5, 0});
        b->GetComponent<Rigidbody2D>()->AddForce({-5, 0});
        FixedFrame();
        int staysThisStep = 0;
        for (auto& line : TakeLog()) {
            // The comparison adds 0 or 1. Matching the whole line also leaves out A's contacts
            // with the floor, which land in the same log.
            enters += line == "A:CollisionEnter B";
            staysThisStep += line == "A:CollisionStay B";
        }
        stays += staysThisStep;
        // Counts the steps that had exactly one stay. Together with the total of 59 it rules out a
        // step with two stays making up for a step with none. Step 0 is skipped because it holds
        // the enter.
        if (i >= 1) steps += staysThisStep == 1;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(stays, 59); // every step after the enter
    EXPECT_EQ(steps, 59);
    auto& last = a->GetComponent<heist::testing::ContactRecorder2D>()->Last;
    // Seen from the receiver A, collider and rigidbody belong to the other object and
    // otherCollider is A's own.
    EXPECT_EQ(last.collider, b->GetComponent<CircleCollider2D>());
    EXPECT_EQ(last.otherCollider, a->GetComponent<CircleCollider2D>());
    EXPECT_EQ(last.rigidbody, b->GetComponent<Rigidbody2D>());
    ASSERT_FALSE(last.contacts.empty());
    EXPECT_NEAR(last.contacts[0].normal.x, -1, 0.05f); // from B towards A
}

// Gravity is switched off so that the velocity comes from the forces alone, and a mass of 2 makes
// a forgotten division by mass show up in the numbers.
TEST_F(World2DTest, ForcesImpulsesAndDrag) {
    Physics2D::SetGravity({0, 0});
    auto* g = Ball("Ball", {0, 0});
    auto* rb = g->GetComponent<Rigidbody2D>();
    rb->SetMass(2);
    FixedFrame();
    rb->AddForce({10, 0}, ForceMode2D::Force);
    FixedFrame();
    // A force acts over the step: 10 / 2 = 5 units per second squared, times 0.02 s, gives 0.1.
    EXPECT_NEAR(rb->Velocity().x, 0.1f, 1e-4f);
    rb->AddForce({10, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, with no step in between: 10 / 2 = 5 on top of the
    // 0.1 already there.
    EXPECT_NEAR(rb->Velocity().x, 5.1f, 1e-4f);
    rb->SetAngularVelocity(90);
    EXPECT_NEAR(rb->AngularVelocity(), 90, 1e-3f);
    rb->SetFreezeRotation(true);
    FixedFrame();
    // The angle is read one step after the freeze and again a step later. If the old rate of 90
    // still applied, a step would add 90 x 0.02 = 1.8, far beyond the tolerance.
    float a = g->GetTransform()->EulerAngles().z;
    FixedFrame();
    EXPECT_NEAR(g->GetTransform()->EulerAngles().z, a, 1e-4f);
}

TEST_F(World2DTest, WriteBackKeepsZAndTeleportKeepsVelocity) {
    Physics2D::SetGravity({0, 0});
    auto* g = Ball("Ball", {0, 0});
    // The simulation has no z of its own, so the write-back after a step has to keep the 7 set
    // here and replace only what the body knows.
    g->GetTransform()->SetPosition({0, 0, 7});
    auto* rb = g->GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    FixedFrame();
    EXPECT_NEAR(X(g), 0.02f, 1e-5f);
    EXPECT_FLOAT_EQ(g->GetTransform()->Position().z, 7);
    g->GetTransform()->SetPosition({10, 10, 7});
    FixedFrame();
    // The jump to x = 10 is taken as a new position and the step then adds 1 x 0.02. The velocity
    // must stay 1; deriving it from the jump would give about 500.
    EXPECT_NEAR(X(g), 10.02f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-5f);
}

TEST_F(World2DTest, KinematicMovedByTransformCarriesWhatRestsOnIt) {
    auto* tray = Block("Tray", {0, 0}, {6, 0.2f});
    tray->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // The tray's top is at 0.1 and the box is 0.25 high from its centre, so it rests at 0.35. It
    // starts 0.01 above that and settles during the first 30 steps, before x0 is read.
    auto* box = Block("Box", {0, 0.36f}, {0.5f, 0.5f});
    box->AddComponent<Rigidbody2D>();
    for (int i = 0; i < 30; ++i)
        FixedFrame();
    float x0 = X(box);
    for (int i = 1; i <= 50; ++i) {
        // Each step moves the tray by 0.02, which is 1 unit per second and 1 unit over the 50
        // steps. The box follows only through friction, so the contact must see the tray moving at
        // that speed; a tray that merely jumped from place to place would leave the box behind.
        tray->GetTransform()->SetPosition({0.02f * float(i), 0, 0});
        FixedFrame();
        // The tray ends each step exactly where its transform says.
        ASSERT_FLOAT_EQ(X(tray), 0.02f * float(i));
    }
    // Friction 0.4 lets it lag while it catches up to the tray's speed (about 0.13).
    EXPECT_GT(X(box) - x0, 0.8f);
    // With a lag near 0.13 the box travels about 0.87, inside these bounds. The upper one catches
    // a box that is thrown ahead of the tray.
    EXPECT_LT(X(box) - x0, 1.05f);
    // Stopped: no drift afterwards.
    float tx = X(tray);
    // No transform is written in these steps, so the speed that came from the earlier moves has to
    // end with them.
    for (int i = 0; i < 10; ++i)
        FixedFrame();
    EXPECT_FLOAT_EQ(X(tray), tx);
}

TEST_F(World2DTest, RaycastMaskNearestAndOverlapPoint) {
    auto* near = Block("Near", {3, 0}, {1, 1});
    // On a layer of its own, Near can be masked out while Far stays on the default layer 0.
    near->SetLayer(8);
    Block("Far", {6, 0}, {1, 1});
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetGameObject()->Name, "Near");
    // Near is 1 wide around x = 3, so its face is at 2.5. The fraction is the distance over the
    // ray's length, 2.5 / 100 = 0.025.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->fraction, 0.025f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    // The mask has each bit set except bit 8, so the ray passes Near and reports Far.
    auto masked = Physics2D::Raycast({0, 0}, {1, 0}, 100, ~(1 << 8));
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(masked->collider->GetGameObject()->Name, "Far");
    // A ray of length 2 ends before the face at 2.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2).has_value());
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0.2f}), near->GetComponent<Collider2D>());
    // Mask 1 selects layer 0 only, and the collider under this point is on layer 8.
    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0.2f}, 1), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // A move right before the query is seen.
    near->GetTransform()->SetPosition({3, 10, 0});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100)->collider->GetGameObject()->Name, "Far");
}

// The two boxes overlap in x and y and differ in z, so the result depends on where the ray crosses
// each collider's own plane. Testing both at a single z would pick the wrong box for the slanted
// ray.
TEST_F(World2DTest, RayIntersectionTestsEachColliderAtItsZ) {
    auto* front = Block("Front", {0, 0}, {1, 1});
    front->GetTransform()->SetPosition({0, 0, 2});
    auto* back = Block("Back", {0, 0}, {10, 4});
    back->GetTransform()->SetPosition({0, 0, 5});
    // A slanted ray: it crosses z = 2 at x = 1 (outside Front) and z = 5 at x = 4 (inside Back).
    Ray slanted({-1, 0, 0}, {1, 0, 1});
    auto hit = Physics2D::GetRayIntersection(slanted);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetGameObject()->Name, "Back");
    EXPECT_NEAR(hit->point.x, 4, 1e-4f);
    Ray straight({0, 0, -10}, {0, 0, 1});
    auto first = Physics2D::GetRayIntersection(straight);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->collider->GetGameObject()->Name, "Front");
    // From z = -10 to Front's plane at z = 2 is 12, so the limit of 11 below ends short of it.
    EXPECT_NEAR(first->distance, 12, 1e-4f);
    EXPECT_FALSE(Physics2D::GetRayIntersection(straight, 11).has_value());
}

TEST_F(World2DTest, PolygonsSplitIntoConvexPiecesOfAtMostEight) {
    struct Case {
        const char* Name;
        std::vector<Vector2> Points;
        bool Valid;
        size_t MinPieces;
    };
    // Twenty points 18 degrees apart. A convex piece of at most 8 corners covers at most 6
    // triangles and a 20-gon has 18, hence no fewer than 3 pieces.
    std::vector<Vector2> circle;
    for (int i = 0; i < 20; ++i)
        circle.push_back({std::cos(float(i) * 0.314159f), std::sin(float(i) * 0.314159f)});
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Radii alternate between 1.0 and 0.4 every 36 degrees, which gives five tips with an
        // inward corner between each two.
        float r = (i % 2) ? 0.4f : 1.0f;
        star.push_back({r * std::cos(float(i) * 0.628318f), r * std::sin(float(i) * 0.628318f)});
    }
    const Case cases[] = {
        {"L shape, clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, true, 2},
        {"20-gon needs several pieces", circle, true, 3},
        {"star", star, true, 5},
        {"collinear points are dropped", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 1},
        {"self-crossing bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false, 0},
        {"two points", {{0, 0}, {1, 1}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto d = physics2d::DecomposeConvex(c.Points, 8);
        EXPECT_EQ(d.Error.empty(), c.Valid) << d.Error;
        // A refused outline is checked only for its error; the piece checks below apply to valid
        // ones.
        if (!c.Valid) continue;
        EXPECT_GE(d.Pieces.size(), c.MinPieces);
        float area = 0;
        for (auto& p : d.Pieces) {
            EXPECT_LE(p.size(), 8u);
            // Pieces must have positive area whichever way the outline was wound.
            EXPECT_GT(physics2d::SignedArea(p), 0);
            area += physics2d::SignedArea(p);
        }
        // A lost or doubled piece changes the sum. The outline's own area can be negative, as for
        // the clockwise L with its area of 3, so its size is compared without the sign.
        EXPECT_NEAR(area, std::fabs(physics2d::SignedArea(c.Points)), 1e-4f);
    }
    // The component refuses a bad outline and keeps the old one.
    auto* g = GameObject::Create("Poly");
    auto* poly = g->AddComponent<PolygonCollider2D>();
    EXPECT_TRUE(poly->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}));
    EXPECT_FALSE(poly->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
    // Six is the point count of the L; the refused bow tie has four.
    EXPECT_EQ(poly->Points().size(), 6u);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr); // the notch of the L
}

// Box2D from Debian's libbox2d; a deliberate change to the scene or the world
// rewrites this value, with the reason in the commit.
constexpr uint64_t GoldenPoseHash2D = 0x2108db6dc5ff37e5ull;

// Pinned rather than compared with a second run: a change in the step order or
// the solver settings shows up across builds and processes alike.
TEST_F(World2DTest, ScriptedSceneEndsInThePinnedPoseHash) {
    // Builds the scene from a fresh engine and default settings, so that nothing left by the setup
    // can affect the poses.
    auto run = [] {
        Engine::Reset();
        Physics2D::ResetSettings();
        std::vector<Vector2> ground;
        for (int i = 0; i <= 20; ++i)
            ground.push_back({float(i) - 10, std::sin(float(i)) * 0.5f});
        Edges("Ground", ground);
        std::vector<GameObject*> balls;
        // Integer division puts the balls in three rows of ten: x runs from -5 to 4 and y is 2, 3
        // or 4.
        for (int i = 0; i < 30; ++i)
            balls.push_back(Ball("Ball", {float(i % 10) - 5, 2 + float(i / 10)}, 0.3f));
        auto* sweeper = Block("Sweeper", {-9, 1}, {0.3f, 2});
        sweeper->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        for (int step = 0; step < 600; ++step) {
            // The sweeper goes from -9 to 8.94 in 300 steps, jumps back to -9 and sweeps once
            // more, so the 600 steps hold two passes.
            sweeper->GetTransform()->SetPosition({-9 + float(step % 300) * 0.06f, 1, 0});
            FixedFrame();
        }
        uint64_t h = 1469598103934665603ull;
        // Each xor is followed by a multiplication, so the result depends on the order of the
        // values. The balls must be visited in creation order and the fields kept as x, y, angle.
        for (GameObject* b : balls) {
            Vector3 p = b->GetTransform()->Position();
            float a = b->GetTransform()->EulerAngles().z;
            for (float f : {p.x, p.y, a}) {
                uint32_t bits;
                // Hashing the raw bits leaves no tolerance: a pose that differs in its last bit
                // gives another hash.
                std::memcpy(&bits, &f, 4);
                h = (h ^ bits) * 1099511628211ull;
            }
        }
        return h;
    };
    uint64_t hash = run();
    EXPECT_EQ(hash, GoldenPoseHash2D) << std::hex << "pose hash 0x" << hash;
}

// Two circles on child objects hang at x = -1 and 1 under one body. Both must come to rest at the
// same height, carried by the root, and not fall on their own.
TEST_F(World2DTest, ChildCollidersJoinTheParentBody) {
    auto* root = GameObject::Create("Root");
    root->GetTransform()->SetPosition({0, 3, 0});
    auto* rb = root->AddComponent<Rigidbody2D>();
    auto* left = GameObject::Create("L", root);
    left->GetTransform()->SetLocalPosition({-1, 0, 0});
    left->AddComponent<CircleCollider2D>();
    auto* right = GameObject::Create("R", root);
    right->GetTransform()->SetLocalPosition({1, 0, 0});
    right->AddComponent<CircleCollider2D>();
    // The link to the parent's body has to exist before any step has run.
    EXPECT_EQ(left->GetComponent<Collider2D>()->AttachedRigidbody(), rb);
    Block("Floor", {0, -0.5f}, {20, 1});
    for (int i = 0; i < 150; ++i)
        FixedFrame();
    EXPECT_NEAR(left->GetTransform()->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(right->GetTransform()->Position().y, 0.5f, 0.05f);
    // The floor has no Rigidbody2D and is not counted, nor are the two child colliders.
    EXPECT_EQ(Physics2D::BodyCount(), 1);
}

TEST_F(World2DTest, ACompoundsChildrenCollideOnlyWhereTheirOwnLayersAllow) {
    // A body at y = 4 with a "Foot" box (layer 8) one unit below a wide
    // "Chest" box (layer 9); a ground (layer 10) whose top is at y = 0.
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Ignored;
        float RestY; // NaN: falls through
    };
    const Case cases[] = {
        {"everything collides: the foot stands", {}, 1.5f},
        {"foot and ground ignored: the chest stands", {{8, 10}}, 0.5f},
        {"both ignored: the body falls through", {{8, 10}, {9, 10}}, std::nanf("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        Physics2D::ResetSettings();
        // Applied after the reset, so a row starts from the default settings and adds just its own
        // pairs.
        for (auto [a, b] : c.Ignored)
            Physics2D::IgnoreLayerCollision(a, b);
        auto* ground = GameObject::Create("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        ground->SetLayer(10);
        auto* body = GameObject::Create("Body");
        body->GetTransform()->SetPosition({0, 4, 0});
        // Without rotation the boxes stay level, which the rest heights rely on.
        body->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        auto* foot = GameObject::Create("Foot", body);
        foot->GetTransform()->SetLocalPosition({0, -1, 0});
        foot->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        foot->SetLayer(8);
        auto* chest = GameObject::Create("Chest", body);
        chest->AddComponent<BoxCollider2D>()->SetSize({3, 1});
        chest->SetLayer(9);
        for (int i = 0; i < 200; ++i)
            FixedFrame();
        float y = body->GetTransform()->Position().y;
        // NaN compares unequal to everything, so this row needs isnan and a bound of its own
        // instead of a near check.
        if (std::isnan(c.RestY))
            EXPECT_LT(y, -5.0f);
        else
            EXPECT_NEAR(y, c.RestY, 0.05f);
    }
}

TEST_F(World2DTest, DragThatIsNotANumberIsRefused) {
    auto* rb = Ball("Ball", {0, 0})->GetComponent<Rigidbody2D>();
    // A value set on purpose shows that the refused call keeps the previous drag. Angular drag is
    // never set, so the 0.05 expected below is what a new body starts with.
    rb->SetLinearDrag(0.5f);
    LogCapture capture;
    rb->SetLinearDrag(std::nanf(""));
    rb->SetAngularDrag(std::nanf(""));
    EXPECT_EQ(rb->LinearDrag(), 0.5f);
    EXPECT_EQ(rb->AngularDrag(), 0.05f);
    // One message for each of the two refused calls.
    EXPECT_EQ(capture.Count("NaN refused"), 2);
    for (int i = 0; i < 10; ++i)
        FixedFrame();
    // A NaN drag that got through would spread into the velocity in the first step, and from there
    // into the position.
    EXPECT_TRUE(std::isfinite(rb->Velocity().y));
}
