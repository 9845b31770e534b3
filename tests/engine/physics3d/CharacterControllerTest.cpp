// Collide and slide: walls, steps, slopes, landing, disabled moves, and
// thin triggers at runner speed.
#include "tests/engine/physics3d/Physics3DFixture.h"

#include <cmath>

using namespace engine;

namespace {

class Controller3D : public heist::testing::Physics3DTest {
public:
    // Floor top at y = 0.
    static void Floor() { Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }

    // A 2 m capsule (radius 0.5) standing with its feet at `feet`.
    CharacterController* Make(Vector3 feet, float radius = 0.5f) {
        auto* go = GameObject::Create("Runner");
        go->GetTransform()->SetPosition(feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetRadius(radius);
        cc->SetHeight(2);
        // With height 2 and the centre 1 up, the capsule's lowest point is at the object's origin.
        // That is why Feet can read the position's y directly.
        cc->SetCenter({0, 1, 0});
        cc->SetSkinWidth(0.02f);
        return cc;
    }
    static float Feet(CharacterController* cc) { return cc->GetTransform()->Position().y; }
    // Frames of walking with a little gravity, as a controller script would.
    static CollisionFlags Walk(CharacterController* cc, Vector3 perFrame, int frames) {
        CollisionFlags f = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            // The small downward part keeps the capsule pressed to the ground between frames. The
            // flags are overwritten on each pass, so the caller gets those of the last move only.
            f = cc->Move(perFrame + Vector3(0, -0.05f, 0));
            FixedFrame();
        }
        return f;
    }
};

} // namespace

// Each row builds a scene, walks a settled controller through it and checks where it ended. Speeds
// are per frame, so 0.05 over 40 frames asks for 2 units.
TEST_F(Controller3D, CollideAndSlideTable) {
    struct Case {
        const char* Name;
        std::function<void()> Build;
        Vector3 PerFrame;
        int Frames;
        std::function<void(CharacterController*, CollisionFlags)> Check;
    };
    const Case cases[] = {
        {"sliding along a wall reports Sides and keeps the parallel motion",
         [] {
             Floor();
             // The wall's near face is at 1.5 - 0.5 = 1. The walk asks for 2 in both x and z, so x
             // is cut short while z must still reach 2.
             Box("Wall", {1.5f, 1, 0}, {1, 2, 20});
         },
         {0.05f, 0, 0.05f},
         40,
         [](CharacterController* cc, CollisionFlags f) {
             Vector3 p = cc->GetTransform()->Position();
             EXPECT_TRUE(HasFlag(f, CollisionFlags::Sides));
             EXPECT_NEAR(p.x, 1.0f - 0.5f - 0.02f, 0.01f); // stopped at the wall, skin away
             EXPECT_NEAR(p.z, 2.0f, 0.01f);                // the parallel part went on
         }},
        {"a 0.3 step is climbed with StepOffset 0.35",
         [] {
             Floor();
             // The front face is at z = 2 and the walk asks for 3, so passing 2.5 means the
             // capsule is on top of the step, not leaning against its edge.
             Box("Step", {0, 0.15f, 3}, {4, 0.3f, 2});
         },
         {0, 0, 0.05f},
         60,
         [](CharacterController* cc, CollisionFlags) {
             EXPECT_NEAR(Feet(cc), 0.3f, 0.05f);
             EXPECT_GT(cc->GetTransform()->Position().z, 2.5f);
             EXPECT_TRUE(cc->IsGrounded());
         }},
        {"a 0.5 step is too high for StepOffset 0.35",
         [] {
             Floor();
             // Same front face at z = 2. A blocked capsule stops a radius and a skin before it,
             // near 1.48, which is just inside the 1.5 checked below.
             Box("Step", {0, 0.25f, 3}, {4, 0.5f, 2});
         },
         {0, 0, 0.05f},
         60,
         [](CharacterController* cc, CollisionFlags f) {
             EXPECT_NEAR(Feet(cc), 0.0f, 0.05f);
             EXPECT_LT(cc->GetTransform()->Position().z, 1.5f);
             EXPECT_TRUE(HasFlag(f, CollisionFlags::Sides));
         }},
        {"a slope above the limit is a wall",
         [] {
             Floor();
             auto* ramp = Box("Ramp", {0, 0, 4}, {4, 0.2f, 8});
             // The slope limit is not set in this test, so its default has to lie between the 20
             // and 60 degrees of these two rows.
             ramp->GetTransform()->SetEulerAngles({-60, 0, 0}); // rises towards +z at 60 degrees
         },
         {0, 0, 0.05f},
         80,
         [](CharacterController* cc, CollisionFlags) { EXPECT_LT(Feet(cc), 0.4f); }},
        {"a slope below the limit is walked up",
         [] {
             Floor();
             auto* ramp = Box("Ramp", {0, 0, 4}, {4, 0.2f, 8});
             // The walk asks for z = 7.5. A 20 degree surface through z = 4 is about 1.4 high
             // there, so a bound of 1.0 leaves room for some loss of speed on the way up.
             ramp->GetTransform()->SetEulerAngles({-20, 0, 0});
         },
         {0, 0, 0.05f},
         150,
         [](CharacterController* cc, CollisionFlags) { EXPECT_GT(Feet(cc), 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        c.Build();
        CharacterController* cc = Make({0, 0.05f, 0});
        cc->SetStepOffset(0.35f);
        FixedFrame();
        Walk(cc, {0, 0, 0}, 5); // settle onto the floor
        // A row that began in the air would measure the fall and not the walk, so it stops here if
        // the controller has not settled.
        ASSERT_TRUE(cc->IsGrounded());
        CollisionFlags f = Walk(cc, c.PerFrame, c.Frames);
        c.Check(cc, f);
    }
}

TEST_F(Controller3D, FallsAndIsGroundedOnLanding) {
    Floor();
    CharacterController* cc = Make({0, 3, 0});
    FixedFrame();
    float vy = 0;
    int frames = 0;
    // The cap of 200 frames ends the loop if the landing is never reported; the grounded check
    // after it then fails.
    while (!cc->IsGrounded() && frames < 200) {
        // The speed is updated before the move, as in a usual controller script. Falling about 3
        // units this way takes close to 39 frames, so the lower bound of 30 rules out an early
        // grounded report.
        vy -= 9.81f * float(Step);
        cc->Move({0, vy * float(Step), 0});
        FixedFrame();
        ++frames;
    }
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_TRUE(HasFlag(cc->LastFlags(), CollisionFlags::Below));
    // The capsule comes to rest one skin width, 0.02, above the floor.
    EXPECT_NEAR(Feet(cc), 0.02f, 0.01f);
    EXPECT_GT(frames, 30); // it did fall ~3 m first
    EXPECT_LT(cc->Velocity().y, 0);
}

TEST_F(Controller3D, HeadHitsTheCeilingAsAbove) {
    Floor();
    Box("Ceiling", {0, 2.5f, 0}, {10, 0.2f, 10});
    CharacterController* cc = Make({0, 0.02f, 0});
    FixedFrame();
    // The ceiling's underside is at 2.5 - 0.1 = 2.4 and the head starts at 2.02, so only about
    // 0.38 of the requested 1 is free.
    CollisionFlags f = cc->Move({0, 1, 0});
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Above));
    EXPECT_LT(Feet(cc) + 2, 2.4f);
}

TEST_F(Controller3D, DisabledMoveDoesNothingAndTransformWritesMoveIt) {
    Floor();
    Box("Wall", {0, 1, 2}, {4, 2, 1});
    CharacterController* cc = Make({0, 0.02f, 0});
    FixedFrame();
    cc->SetEnabled(false);
    // The full 5 units would run into the wall. While disabled, no flags may be reported and the
    // position must stay exactly as it was, so it is compared without tolerance.
    EXPECT_EQ(cc->Move({0, 0, 5}), CollisionFlags::None);
    EXPECT_TRUE(cc->GetTransform()->Position() == Vector3(0, 0.02f, 0));
    // Straight through the wall by transform.
    cc->GetTransform()->SetPosition({0, 0.02f, 4});
    FixedFrame();
    EXPECT_TRUE(cc->GetTransform()->Position() == Vector3(0, 0.02f, 4));
    cc->SetEnabled(true);
    FixedFrame();
    // Asks for z = 1. The wall's far face is at 2.5, so the enabled controller stops a radius and
    // a skin away from it, near 3.02.
    cc->Move({0, 0, -3});
    EXPECT_GT(cc->GetTransform()->Position().z, 2.5f); // the wall is back in the way
}

TEST_F(Controller3D, PassesThroughDynamicBodiesAndTriggersWithoutPushing) {
    Floor();
    auto* ball = Sphere("Ball", {0, 1, 2}, 0.5f);
    auto* rb = ball->AddComponent<Rigidbody>();
    // Without gravity the ball stays at y = 1 through the first step, so any later change in its
    // position would come from the controller.
    rb->SetUseGravity(false);
    Box("Zone", {0, 1, 4}, {3, 3, 0.5f}, true);
    CharacterController* cc = Make({0, 0.02f, 0});
    FixedFrame();
    // Ten moves of 0.6 add up to 6, past the ball at z = 2 and the zone at z = 4. Arriving at
    // exactly 6 shows that neither shortened a move.
    for (int i = 0; i < 10; ++i)
        cc->Move({0, 0, 0.6f});
    EXPECT_NEAR(cc->GetTransform()->Position().z, 6, 1e-3f);
    EXPECT_TRUE(ball->GetTransform()->Position() == Vector3(0, 1, 2));
}

TEST_F(Controller3D, RunnerAt36UnitsPerSecondEntersAThinTriggerOnce) {
    Floor();
    // The gate is 0.2 thick and the capsule 0.4 wide, so they overlap over just 0.6 of the path,
    // half of one frame's move.
    auto* gate = Box("Gate", {6, 1, 0}, {0.2f, 3, 3}, true);
    gate->AddComponent<heist::testing::ContactRecorder>();
    CharacterController* cc = Make({0, 0.02f, 0}, 0.2f);
    FixedFrame();
    // Empties the log after the first step, so only callbacks from the run are counted.
    TakeLog();
    // 30 frames a second: 1.2 units a frame, far more than capsule and gate together.
    const double dt = 1.0 / 30.0;
    for (int i = 0; i < 10; ++i) {
        cc->Move({36 * float(dt), 0, 0});
        Engine::Step(dt);
    }
    std::vector<std::string> log = TakeLog();
    // Exactly one each: zero would mean the gate was missed, more than one that a single pass was
    // reported again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Gate:TriggerEnter Runner"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Gate:TriggerExit Runner"), 1);
    // The run asks for 10 x 1.2 = 12, so ending past 11 shows that the trigger did not hold the
    // runner back.
    EXPECT_GT(cc->GetTransform()->Position().x, 11);
}
