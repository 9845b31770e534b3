// Bodies under forces, constraints, gravity switches, kinematic moves and
// transform writes.
#include "tests/engine/physics3d/Physics3DFixture.h"

#include "engine/log/Log.h"

#include <cmath>
#include <memory>

using namespace engine;

namespace {

// The ball hangs at y = 50 with gravity and angular drag off, so the velocity a test reads
// afterwards comes from what that test applied. Tests that need contact build their own floor or
// tray instead. Gravity is a switch on the body, so a test can turn it back on for the same ball.
class Dynamics3D : public heist::testing::Physics3DTest {
protected:
    // A 2 kg ball far from everything, gravity off.
    Rigidbody* FloatingBall(Vector3 pos = {0, 50, 0}) {
        auto* go = Sphere("Ball", pos, 0.5f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(2);
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        return rb;
    }
};

} // namespace

// Each case pushes a fresh ball once and reads the velocity after the next step. The same 10 gives
// 10 * 0.02 / 2 = 0.1 as a force, 10 * 0.02 = 0.2 as an acceleration, 10 / 2 = 5 as an impulse and
// a plain 10 as a velocity change. The first two depend on the step length; force and impulse
// depend on the mass.
TEST_F(Dynamics3D, AddForceModesChangeVelocityByTheirRuleOverOneStep) {
    // m = 2, F = 10, dt = 0.02.
    struct Case {
        const char* Name;
        ForceMode Mode;
        float ExpectedDv;
    };
    const Case cases[] = {{"Force: F dt / m", ForceMode::Force, 0.1f},
                          {"Acceleration: a dt", ForceMode::Acceleration, 0.2f},
                          {"Impulse: F / m", ForceMode::Impulse, 5.0f},
                          {"VelocityChange: v", ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The balls of all cases spawn at the same point, so the previous scene has to go first or
        // the two would overlap.
        Engine::Reset();
        Rigidbody* rb = FloatingBall();
        FixedFrame(); // in the world, at rest
        rb->AddForce({10, 0, 0}, c.Mode);
        FixedFrame();
        EXPECT_NEAR(rb->Velocity().x, c.ExpectedDv, 1e-4f);
        EXPECT_NEAR(rb->Velocity().y, 0, 1e-6f);
        // Applied once: the next step adds nothing.
        FixedFrame();
        EXPECT_NEAR(rb->Velocity().x, c.ExpectedDv, 1e-4f);
    }
}

// VelocityChange leaves inertia out, so a torque of 3 reads back as an angular velocity of 3. The
// tolerance of 1e-4 relies on the zero angular drag set by FloatingBall, since damping would eat
// into the spin.
TEST_F(Dynamics3D, AddTorqueVelocityChangeSpinsTheBody) {
    Rigidbody* rb = FloatingBall();
    FixedFrame();
    rb->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    FixedFrame();
    EXPECT_NEAR(rb->AngularVelocity().y, 3, 1e-4f);
}

TEST_F(Dynamics3D, FrozenAxesDoNotMove) {
    Rigidbody* rb = FloatingBall();
    rb->SetUseGravity(true);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    FixedFrame();
    rb->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    rb->AddTorque({4, 4, 4}, ForceMode::VelocityChange);
    for (int i = 0; i < 20; ++i)
        FixedFrame();
    Transform* t = rb->GetTransform();
    EXPECT_FLOAT_EQ(t->Position().y, 50);
    EXPECT_GT(t->Position().x, 1.5f);
    EXPECT_TRUE(t->Rotation() == Quaternion::Identity());
    // An unchanged rotation alone would not rule out a spin that is stored but not applied; the
    // angular velocity itself has to be zero.
    EXPECT_NEAR(rb->AngularVelocity().Magnitude(), 0, 1e-6f);
}

// Ten steps are 0.2 s, so gravity adds -9.81 * 0.2 = -1.962 to the y velocity while it is on.
// After it is switched off the ball coasts at a constant speed.
TEST_F(Dynamics3D, GravitySwitchesAtRunTime) {
    Rigidbody* rb = FloatingBall();
    for (int i = 0; i < 10; ++i)
        FixedFrame();
    EXPECT_NEAR(rb->Velocity().y, 0, 1e-6f);
    rb->SetUseGravity(true);
    for (int i = 0; i < 10; ++i)
        FixedFrame();
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.2f, 1e-3f);
    rb->SetUseGravity(false);
    float vy = rb->Velocity().y;
    for (int i = 0; i < 10; ++i)
        FixedFrame();
    EXPECT_NEAR(rb->Velocity().y, vy, 1e-4f);
}

TEST_F(Dynamics3D, GoingKinematicZeroesTheVelocity) {
    Rigidbody* rb = FloatingBall();
    rb->SetVelocity({3, 0, 0});
    FixedFrame();
    EXPECT_NEAR(rb->Velocity().x, 3, 1e-5f);
    rb->SetIsKinematic(true);
    // Read before another step runs: the setter itself has to clear the velocity.
    EXPECT_NEAR(rb->Velocity().Magnitude(), 0, 1e-6f);
    Vector3 p = rb->GetTransform()->Position();
    FixedFrame();
    FixedFrame();
    // Two steps at a leftover speed of 3 would have moved the ball by 0.12.
    EXPECT_TRUE(rb->GetTransform()->Position() == p);
    EXPECT_NEAR(rb->Velocity().Magnitude(), 0, 1e-6f);
}

// Writing the transform moves the body but leaves its motion alone. The step after the write
// integrates from the new place, so x ends at 10 + 1 * 0.02 = 10.02 while y and z stay as written.
TEST_F(Dynamics3D, TransformTeleportKeepsTheVelocity) {
    Rigidbody* rb = FloatingBall();
    rb->SetVelocity({1, 0, 0});
    FixedFrame();
    FixedFrame();
    rb->GetTransform()->SetPosition({10, 20, 30});
    FixedFrame();
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-5f);
    Vector3 p = rb->GetTransform()->Position();
    EXPECT_NEAR(p.x, 10.02f, 1e-4f);
    EXPECT_NEAR(p.y, 20, 1e-4f);
    EXPECT_NEAR(p.z, 30, 1e-4f);
}

// Disabling drops the velocity of 4 for good, and the transform decides where the body comes back.
// The new position is written while the body is disabled, so enabling it has to pick up that place
// and not the last simulated pose.
TEST_F(Dynamics3D, DisabledAndReenabledBodyReturnsAtTheTransformAtRest) {
    Rigidbody* rb = FloatingBall();
    rb->SetVelocity({4, 0, 0});
    FixedFrame();
    rb->SetEnabled(false);
    rb->GetTransform()->SetPosition({0, 5, 0});
    FixedFrame();
    // A step that still copied the simulated pose back would undo the write here.
    EXPECT_TRUE(rb->GetTransform()->Position() == Vector3(0, 5, 0));
    rb->SetEnabled(true);
    FixedFrame();
    EXPECT_NEAR(rb->Velocity().Magnitude(), 0, 1e-6f);
    EXPECT_TRUE(rb->GetTransform()->Position() == Vector3(0, 5, 0));
}

TEST_F(Dynamics3D, BallFallsAndRestsOnAStaticFloor) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* ball = Sphere("Ball", {0, 3, 0}, 0.5f);
    auto* rb = ball->AddComponent<Rigidbody>();
    for (int i = 0; i < 150; ++i)
        FixedFrame();
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb->Velocity().Magnitude(), 0, 0.05f);
}

// The ball starts with a gap of 0.5 to the floor and needs about 16 of the 60 steps to land, which
// leaves room for one enter and more than 40 stays. Both objects carry a recorder, so the same
// contact can be checked from either side.
TEST_F(Dynamics3D, CollisionCallbacksCarryContactsFromTheReceiversSide) {
    auto* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorRec = floor->AddComponent<heist::testing::ContactRecorder>();
    auto* ball = Sphere("Ball", {0, 1, 0}, 0.5f);
    ball->AddComponent<Rigidbody>();
    auto* ballRec = ball->AddComponent<heist::testing::ContactRecorder>();
    int enters = 0, stays = 0;
    for (int i = 0; i < 60; ++i) {
        FixedFrame();
        // TakeLog empties the log each frame, so a line is counted once. Adding the comparison
        // adds 1 on a match and 0 otherwise.
        for (auto& line : TakeLog()) {
            enters += line == "Ball:CollisionEnter Floor";
            stays += line == "Ball:CollisionStay Floor";
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_GT(stays, 40);
    ASSERT_FALSE(ballRec->LastCollision.contacts.empty());
    EXPECT_EQ(ballRec->LastCollision.collider, floor->GetComponent<BoxCollider>());
    // The floor has no Rigidbody, so the ball is told of a collider without a body; the floor's
    // own record below names the ball's body.
    EXPECT_EQ(ballRec->LastCollision.rigidbody, nullptr);
    // Normals point from the other collider towards the receiver.
    EXPECT_GT(ballRec->LastCollision.contacts[0].Normal.y, 0.9f);
    ASSERT_FALSE(floorRec->LastCollision.contacts.empty());
    EXPECT_LT(floorRec->LastCollision.contacts[0].Normal.y, -0.9f);
    EXPECT_EQ(floorRec->LastCollision.rigidbody, ball->GetComponent<Rigidbody>());
    // Lifted away: one exit.
    ball->GetTransform()->SetPosition({0, 10, 0});
    FixedFrame();
    // The loop drained the log after its last step, so only callbacks from the step after the lift
    // are in here.
    auto log = TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Ball:CollisionExit Floor"), log.end());
}

// The tray's top is at 0.1 and the box's half height is 0.25, so the box rests at 0.35 after
// dropping the initial 0.01. The transform writes must act as motion that friction can pass on; a
// plain teleport would slide the tray away under the box.
TEST_F(Dynamics3D, KinematicTrayCarriesWhatRestsOnIt) {
    auto* tray = Box("Tray", {0, 0, 0}, {6, 0.2f, 6});
    tray->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = Box("Box", {0, 0.36f, 0}, {0.5f, 0.5f, 0.5f});
    box->AddComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i)
        FixedFrame();
    // Taken after settling, so the difference measures the ride alone. 50 steps of 0.02 make 1
    // unit, and the tolerance of 0.1 allows for a little slip.
    float x0 = box->GetTransform()->Position().x;
    // 1 unit per second sideways, by transform.
    for (int i = 1; i <= 50; ++i) {
        tray->GetTransform()->SetPosition({0.02f * float(i), 0, 0});
        FixedFrame();
    }
    EXPECT_NEAR(box->GetTransform()->Position().x - x0, 1.0f, 0.1f);
    EXPECT_NEAR(box->GetTransform()->Position().y, 0.35f, 0.05f);
}

// A positive turn about z lifts the +x side and lowers the -x side, so the box slides towards
// negative x. At 50 degrees the tray's low end lies near x = -0.96, y = -1.15, so a box that ends
// beyond -1 on both axes has left the tray.
TEST_F(Dynamics3D, KinematicTrayTiltedByItsTransformTipsABoxOff) {
    auto* tray = Box("Tray", {0, 0, 0}, {3, 0.2f, 3});
    tray->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = Box("Box", {0, 0.36f, 0}, {0.5f, 0.5f, 0.5f});
    box->AddComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i)
        FixedFrame();
    EXPECT_NEAR(box->GetTransform()->Position().y, 0.35f, 0.05f);
    // Tilt to 50 degrees over a second, then hold.
    for (int i = 1; i <= 100; ++i) {
        // One degree per step up to 50, so the second half of the loop holds the tilt and gives
        // the box time to slide and fall.
        tray->GetTransform()->SetEulerAngles({0, 0, std::min(50.0f, float(i))});
        FixedFrame();
    }
    EXPECT_LT(box->GetTransform()->Position().y, -1.0f);
    EXPECT_LT(box->GetTransform()->Position().x, -1.0f); // slid down the low side
}

// Unlike the kinematic trays, a dynamic body must not turn transform writes into speed: 0.1 per
// step would read as 5 units per second. With no velocity and no gravity, the step leaves the ball
// exactly where the write put it.
TEST_F(Dynamics3D, TweenMovedDynamicBodyFollowsTheTransformAndGainsNoVelocity) {
    Rigidbody* rb = FloatingBall({0, 0, 0});
    FixedFrame();
    for (int i = 1; i <= 50; ++i) {
        // What a tween does every frame: set the position.
        rb->GetTransform()->SetPosition({0.1f * float(i), 0, 0});
        FixedFrame();
        ASSERT_NEAR(rb->GetTransform()->Position().x, 0.1f * float(i), 1e-5f);
    }
    EXPECT_NEAR(rb->Velocity().Magnitude(), 0, 1e-6f);
}

// The velocity is in place before the first step, so both frames damp it: 10, then 9, then 8.1.
// The tolerance is tight enough to tell this linear factor from exponential decay, which would
// give about 8.19.
TEST_F(Dynamics3D, DragSlowsTheBodyByItsFactorEachStep) {
    Rigidbody* rb = FloatingBall();
    rb->SetDrag(5);
    rb->SetVelocity({10, 0, 0});
    FixedFrame();
    FixedFrame();
    // Each step scales by 1 - 5 * 0.02 = 0.9.
    EXPECT_NEAR(rb->Velocity().x, 10 * 0.9f * 0.9f, 1e-3f);
}

// The root has no collider of its own; two unit boxes at x = -1 and x = 1 form its shape. They are
// added after the Rigidbody, so colliders that arrive late must still join the body of their
// parent.
TEST_F(Dynamics3D, ChildCollidersFormOneCompoundWithTheBody) {
    auto* root = GameObject::Create("Root");
    root->GetTransform()->SetPosition({0, 3, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    auto* left = GameObject::Create("L", root);
    left->GetTransform()->SetLocalPosition({-1, 0, 0});
    left->AddComponent<BoxCollider>();
    auto* right = GameObject::Create("R", root);
    right->GetTransform()->SetLocalPosition({1, 0, 0});
    right->AddComponent<BoxCollider>();
    EXPECT_EQ(left->GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    for (int i = 0; i < 120; ++i)
        FixedFrame();
    // A dumbbell lands flat: both ends rest on the floor.
    EXPECT_NEAR(left->GetTransform()->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(right->GetTransform()->Position().y, 0.5f, 0.05f);
    // The load is symmetric, so the body should come down without drifting or tipping to one side.
    EXPECT_NEAR(root->GetTransform()->Position().x, 0, 0.05f);
    // Neither the two children nor the static floor may count as a body of their own.
    EXPECT_EQ(Physics::BodyCount(), 1);
}

// Extents are half sizes. The unit box scaled by (2, 3, 4) gives (1, 1.5, 2). The sphere takes its
// radius of 0.5 times the largest magnitude, |-3| = 3, so a negative scale still gives 1.5. The
// capsule gets the same extent on x and z although their scales are 2 and 1, because a capsule has
// one radius.
TEST_F(Dynamics3D, ScaleResizesShapesPerTheRules) {
    struct Case {
        const char* Name;
        std::function<void(GameObject*)> Add;
        Vector3 Scale;
        Vector3 ExpectedExtents;
    };
    const Case cases[] = {
        {"box per axis", [](GameObject* g) { g->AddComponent<BoxCollider>(); }, {2, 3, 4}, {1, 1.5f, 2}},
        {"sphere by the largest |scale|",
         [](GameObject* g) { g->AddComponent<SphereCollider>(); },
         {1, -3, 2},
         {1.5f, 1.5f, 1.5f}},
        {"capsule: radius by the cross axes, height by the main axis",
         [](GameObject* g) { g->AddComponent<CapsuleCollider>(); },
         {2, 3, 1},
         {1, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* g = GameObject::Create("Shape");
        g->GetTransform()->SetLocalScale(c.Scale);
        c.Add(g);
        auto* col = g->GetComponent<Collider>();
        // The values are streamed by hand so that a failure shows the extents it got.
        EXPECT_TRUE(col->GetBounds().extents == c.ExpectedExtents)
            << col->GetBounds().extents.x << "," << col->GetBounds().extents.y << ","
            << col->GetBounds().extents.z;
        // The world agrees: a ray down onto the top face hits at its height.
        auto hit = Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}));
        // The query runs with no step since the shape was made. The shape sits at the origin, so
        // the height of the hit equals its y extent.
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, c.ExpectedExtents.y, 1e-3f);
        // The next shape is built at the same origin, so this one is destroyed and given a frame
        // to go before the next ray is cast.
        Object::Destroy(g);
        FixedFrame();
    }
}

// MovePosition differs from a transform write in its timing: before the step the transform still
// shows the previous target, and after it the new one. The tray travels 25 * 0.02 = 0.5 in all,
// and the box must follow by more than 0.3, which leaves room for slip.
TEST_F(Dynamics3D, MovePositionTakesAKinematicBodyThereAtTheNextStep) {
    auto* tray = Box("Tray", {0, 0, 0}, {4, 0.2f, 4});
    auto* rb = tray->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* box = Box("Box", {0, 0.36f, 0}, {0.5f, 0.5f, 0.5f});
    box->AddComponent<Rigidbody>();
    for (int i = 0; i < 20; ++i)
        FixedFrame();
    float x0 = box->GetTransform()->Position().x;
    for (int i = 1; i <= 25; ++i) {
        rb->MovePosition({0.02f * float(i), 0, 0});
        // Not yet: the move happens in the step.
        EXPECT_NEAR(tray->GetTransform()->Position().x, 0.02f * float(i - 1), 1e-6f);
        FixedFrame();
        ASSERT_NEAR(tray->GetTransform()->Position().x, 0.02f * float(i), 1e-6f);
    }
    EXPECT_GT(box->GetTransform()->Position().x - x0, 0.3f); // carried along
}

namespace {
// Builds a closed sphere from rings + 1 rows of vertices, from the top pole to the bottom one.
// Each pole row holds as many coincident points as there are sectors, so one of the two triangles
// per cell there has no area. A call with 30, 30 gives 31 * 30 = 930 vertices and 1800 triangles.
std::shared_ptr<PhysicsMesh> SphereMesh(int rings, int sectors, float r) {
    auto m = std::make_shared<PhysicsMesh>();
    for (int i = 0; i <= rings; ++i)
        for (int j = 0; j < sectors; ++j) {
            float th = 3.14159265f * float(i) / float(rings), ph = 6.2831853f * float(j) / float(sectors);
            m->Vertices.push_back(
                {r * std::sin(th) * std::cos(ph), r * std::cos(th), r * std::sin(th) * std::sin(ph)});
        }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sectors; ++j) {
            // The modulo joins the last sector to the first, so the seam needs no second column of
            // vertices. c and d lie one row below a and b.
            int a = i * sectors + j, b = i * sectors + (j + 1) % sectors, c = a + sectors, d = b + sectors;
            m->Triangles.insert(m->Triangles.end(), {a, c, b, b, c, d});
        }
    return m;
}
} // namespace

TEST_F(Dynamics3D, ConvexMeshBodiesRestAndTriangleMeshesStayOffDynamicBodies) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // Far more than 255 vertices: the hull is reduced and still rests at its radius.
    auto mesh = SphereMesh(30, 30, 0.5f);
    ASSERT_GT(mesh->Vertices.size(), 255u);
    auto* ball = GameObject::Create("Hull");
    ball->GetTransform()->SetPosition({0, 2, 0});
    auto* mc = ball->AddComponent<MeshCollider>();
    // Set before the mesh and the Rigidbody arrive, so this collider is at no point a triangle
    // mesh on a dynamic body.
    mc->SetConvex(true);
    mc->SetMesh(mesh);
    ball->AddComponent<Rigidbody>();
    for (int i = 0; i < 150; ++i)
        FixedFrame();
    // The tolerance is a little wider than for a true sphere, because the reduced hull has flat
    // faces and can rest on one of them.
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.06f);

    LogCapture log;
    auto* bad = GameObject::Create("Bad");
    bad->GetTransform()->SetPosition({5, 2, 0});
    bad->AddComponent<MeshCollider>()->SetMesh(mesh); // not convex
    bad->AddComponent<Rigidbody>();
    FixedFrame();
    EXPECT_TRUE(log.Contains("non-convex MeshCollider cannot move with a dynamic Rigidbody"));
    // A ray through the whole mesh meets one of its faces from the front, whatever the winding.
    Ray through({5, 10, 0}, {0, -1, 0});
    // The ray starts at y = 10 and ends at y = 0.5, short of the floor's top at 0, so a hit could
    // come from the mesh alone. None may come while the body is dynamic.
    EXPECT_TRUE(Physics::RaycastAll(through, 9.5f).empty());
    // Kinematic is fine.
    bad->GetComponent<Rigidbody>()->SetIsKinematic(true);
    FixedFrame();
    auto hits = Physics::RaycastAll(through, 9.5f);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].collider->GetGameObject()->Name, "Bad");
    // An invalid mesh is refused and the old one kept.
    auto broken = std::make_shared<PhysicsMesh>(*mesh);
    // The copy keeps the shared mesh intact. The extra index is out of range for 930 vertices and
    // also leaves the index count no longer a multiple of three.
    broken->Triangles.push_back(99999);
    mc->SetMesh(broken);
    EXPECT_EQ(mc->Mesh(), mesh);
}

// Drag has been set to 0.5 and angular drag still has its default of 0.05; both must survive. A
// NaN that got through would spread from the damping into the velocity and then the position,
// which the checks after ten steps of falling would show.
TEST_F(Dynamics3D, DragThatIsNotANumberIsRefusedAndTheBodyKeepsMoving) {
    auto* go = Sphere("Ball", {0, 50, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetDrag(0.5f);
    LogCapture capture;
    rb->SetDrag(std::nanf(""));
    rb->SetAngularDrag(std::nanf(""));
    EXPECT_EQ(rb->Drag(), 0.5f);
    EXPECT_EQ(rb->AngularDrag(), 0.05f);
    EXPECT_EQ(capture.Count("NaN refused"), 2);
    for (int i = 0; i < 10; ++i)
        FixedFrame();
    EXPECT_TRUE(std::isfinite(go->GetTransform()->Position().y));
    EXPECT_LT(go->GetTransform()->Position().y, 50.0f);
}
