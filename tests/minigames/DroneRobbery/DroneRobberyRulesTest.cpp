// DroneRobbery's rules on a bare room: the drone chosen by the rewarded
// item, the rise, the flight step, catching each object once, the turn
// with mirrored controls, and the window that ends the robbery.
#include "tests/minigames/DroneRobbery/DroneRobberyRig.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace heist::testing {
namespace {

using engine::Vector3;

// Compares axis by axis, so a failure names the axis that is off; the tolerance applies to each
// axis, not to the distance.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(DroneRobberyFlight, OneStepPushesAlongWorldAxesAndTiltsWithTheVelocity) {
    struct Case {
        const char* Name;
        float V, H, D;
        Vector3 Change;
    };
    // speed 10, dt 0.02: a full push changes the velocity by 0.2 a step.
    const Case cases[] = {
        {"forward", 1, 0, 1, {0, 0, 0.2f}},
        {"right", 0, 1, 1, {0.2f, 0, 0}},
        {"diagonal back-left", -0.5f, -0.5f, 1, {-0.1f, 0, -0.1f}},
        {"forward after the turn moves world backward", 1, 0, -1, {0, 0, -0.2f}},
        {"right after the turn moves world left", 0, 1, -1, {-0.2f, 0, 0}},
        {"no push", 0, 0, -1, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The arguments are forward push, sideways push, direction sign, speed and time step. Half
        // a push back gives -0.5 * 10 * 0.02 = -0.1 on z.
        ExpectNear(DR::DroneController::VelocityChange(c.V, c.H, c.D, 10.0f, 0.02f), c.Change);
    }
    // The length of (3, 0, 4) is 5, twice the limit, so the vector is halved and keeps its
    // direction. The next one has length 0.5, under the limit, and comes back unchanged.
    ExpectNear(DR::DroneController::LimitSpeed({3, 0, 4}, 2.5f), {1.5f, 0, 2});
    ExpectNear(DR::DroneController::LimitSpeed({0.3f, 0, 0.4f}, 2.5f), {0.3f, 0, 0.4f});
    // Pitch 10 per unit of forward speed, roll -5 per unit of sideways speed, both and the yaw times D.
    ExpectNear(DR::DroneController::Tilt({1, 0, 2}, 0, 1), {20, 0, -5});
    // With D = -1: pitch 10 * 2 * -1 = -20, yaw 180 * -1 = -180, roll -5 * 1 * -1 = 5.
    ExpectNear(DR::DroneController::Tilt({1, 0, 2}, 180, -1), {-20, -180, 5});
}

using DroneRobberyRules = DroneRobberyRig;

TEST_F(DroneRobberyRules, BothRewardedObjectRunsLeaveTheSameDroneOnTheFloor) {
    DroneRigSetup().SelectedItem = 1;
    Start();
    // The framework has run the choice twice by now: once inside activation and once after.
    auto* drone = Drone();
    ASSERT_EQ(drone, DroneAt(1));
    EXPECT_TRUE(DroneAt(1)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(DroneAt(0)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Follower()->TargetToFollow.Get(), drone->GetTransform());
    ExpectNear(drone->InitialPosition(), {0, 2, 0});
    // One more run of the choice, made while the drone is down near y = 0. Recording the position
    // again now would lose the flying height of 2.
    Game()->HandleRewardedObject();
    EXPECT_EQ(Drone(), drone);
    // The flying height is kept from the first run.
    ExpectNear(drone->InitialPosition(), {0, 2, 0});
    EXPECT_NEAR(drone->GetTransform()->Position().y, 0.0f, 0.3f) << "still low, rising";
    // One Flip subscription: the end of the robbery turns it once.
    CatchAll();
    Seconds(1.0);
    // A second negation would bring back the rig's -5, so the sign alone reveals a double
    // subscription.
    EXPECT_EQ(Follower()->FollowOffset.z, 5.0f) << "negated once, not twice";
}

TEST_F(DroneRobberyRules, ASelectionBeyondTheDronesFliesDroneZeroAndSaysSo) {
    DroneRigSetup().SelectedItem = 1;
    // Item 1 is selected but the list holds index 0 alone, which forces the fallback.
    DroneRigSetup().Drones = 1;
    // Has to exist before Start, since the error is logged while the scene starts.
    engine::LogCapture log;
    Start();
    EXPECT_EQ(Drone(), DroneAt(0));
    EXPECT_TRUE(DroneAt(0)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(log.Contains(DR::DroneRobberyMinigameManager::NoDroneError, engine::LogLevel::Error));
}

TEST_F(DroneRobberyRules, ADroneAtExactlyZeroRecordsItsPositionOnEveryInitialize) {
    // A recorded position of exactly zero does not stick: the second Initialize below stores (1,
    // 0.5, 2), while a drone recorded at (0, 2, 0) keeps that through repeated choices.
    DroneRigSetup().DronePosition = Vector3::Zero();
    Start();
    auto* drone = Drone();
    drone->GetTransform()->SetPosition({1, 0.5f, 2});
    drone->Initialize();
    ExpectNear(drone->InitialPosition(), {1, 0.5f, 2});
}

TEST_F(DroneRobberyRules, TheDroneRisesForTwoSecondsBeforeTheCameraFollows) {
    Start();
    auto* t = Drone()->GetTransform();
    // Not exactly zero, because Start has already stepped a frame of the rise.
    EXPECT_NEAR(t->Position().y, 0.0f, 0.2f);
    Seconds(1.0);
    EXPECT_FALSE(Follower()->Enabled());
    EXPECT_GT(t->Position().y, 1.0f) << "ease out: most of the way in the first half";
    EXPECT_LT(t->Position().y, 2.0f);
    // 1.9 s in, the camera must still be off; the 0.2 s that follow cross the two-second mark.
    Seconds(0.9);
    EXPECT_FALSE(Follower()->Enabled());
    Seconds(0.2);
    EXPECT_TRUE(Follower()->Enabled());
    EXPECT_NEAR(t->Position().y, 2.0f, 1e-3f);
    Frame();
    // The drone hovers at (0, 2, 0), so the camera belongs at (0, 8, -5).
    ExpectNear(Follower()->GetTransform()->Position(), t->Position() + Vector3(0, 6, -5), 1e-3f);
}

TEST_F(DroneRobberyRules, TheStickFliesTheDroneAndTheSpeedIsLimited) {
    StartFlying();
    Push(0, 1);
    Seconds(2.0);
    Vector3 v = Body()->Velocity();
    EXPECT_GT(v.z, 0.0f);
    // One unit of leeway is allowed here; the exact limit is checked on LimitSpeed in the flight
    // test above.
    EXPECT_LE(v.Magnitude(), Drone()->Controller()->_maxSpeed + 1.0f);
    EXPECT_GT(Drone()->GetTransform()->Position().z, 1.0f);
    // At 10 degrees per unit of forward speed, more than 5 degrees means a speed above 0.5.
    EXPECT_GT(Drone()->GetTransform()->EulerAngles().x, 5.0f) << "it pitches into forward flight";
}

TEST_F(DroneRobberyRules, EachObjectIsCaughtOnceAndTheRobberyEndsOnce) {
    StartFlying();
    int ends = 0;
    Scenario()->OnRobberyEnd.Attach([&] { ++ends; });
    int collected = 0;
    Loot(0)->OnCollected.Attach([&] { ++collected; });
    Touch(0);
    EXPECT_TRUE(Loot(0)->IsCaught());
    EXPECT_FALSE(Loot(0)->GetComponent<engine::Collider>()->Enabled()) << "it leaves the magnet's reach";
    EXPECT_TRUE(Loot(0)->_rotator->Enabled());
    EXPECT_EQ(Loot(0)->GetTransform()->Parent(), Magnet()->_magnetArea.Get());
    // Bobbing at the edge of the trigger, or flying back in, counts nothing.
    Touch(0);
    Touch(0);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(Scenario()->Collected(), 1);
    Touch(1);
    Touch(2);
    // Three of four caught: the end must not come early, nor the window open.
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(Scenario()->_exitWindowCollider->Enabled());
    Touch(3);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Scenario()->_exitWindowCollider->Enabled());
    EXPECT_TRUE(Scenario()->_windowAnimator->Enabled());
    for (int i = 0; i < 4; ++i)
        Touch(i);
    EXPECT_EQ(ends, 1);
    // The test makes ten touches in all, of which four are first catches, so repeats must not tap.
    EXPECT_LE(Count(engine::HapticOperation::PlayTransient), 4) << "one tap a catch at most";
}

TEST_F(DroneRobberyRules, ACaughtObjectSettlesUnderTheMagnetAndBobs) {
    StartFlying();
    Touch(0);
    auto* t = Loot(0)->GetTransform();
    Seconds(DR::DroneMagnet::PullSeconds + 0.05);
    // Taken just after the pull ends, as the top of the bob: one second later the object is
    // IdleDrop lower, and after another second it is back.
    Vector3 arrived = t->LocalPosition();
    EXPECT_LE((arrived - Magnet()->_magnetArea->LocalPosition()).Magnitude(),
              DR::DroneMagnet::ScatterRadius + 1e-3f);
    Seconds(1.0);
    EXPECT_NEAR(t->LocalPosition().y, arrived.y - DR::AttractableObject::IdleDrop, 0.02f);
    Seconds(1.0);
    EXPECT_NEAR(t->LocalPosition().y, arrived.y, 0.02f);
}

TEST_F(DroneRobberyRules, AfterTheLastCatchTheDroneTurnsAndTheStickIsMirrored) {
    StartFlying();
    auto* controller = Drone()->Controller();
    CatchAll();
    // No frame is stepped between the last catch and these checks, so the turn has to begin inside
    // the catch itself.
    EXPECT_TRUE(Drone()->IsTurning());
    EXPECT_FALSE(Follower()->Enabled());
    EXPECT_FALSE(controller->Enabled());
    EXPECT_EQ(Follower()->GetTransform()->Parent(), Drone()->GetTransform()) << "carried round";
    Seconds(DR::DroneBehaviour::TurnSeconds + 0.05);
    EXPECT_FALSE(Drone()->IsTurning());
    EXPECT_TRUE(Follower()->Enabled());
    EXPECT_TRUE(controller->Enabled());
    // The camera must be handed back to the drone's own parent, or it would go on turning with the
    // drone.
    EXPECT_EQ(Follower()->GetTransform()->Parent(), Drone()->GetTransform()->Parent());
    EXPECT_EQ(controller->DirectionVector, -1.0f);
    // The rig's (0, 6, -5) with z negated, which puts the camera behind the drone again for the
    // flight back.
    ExpectNear(Follower()->FollowOffset, {0, 6, 5});
    float yaw = Drone()->GetTransform()->EulerAngles().y;
    EXPECT_NEAR(std::fabs(yaw - 180.0f), 0.0f, 1.0f);
    // Forward on the stick now flies world backward, and the yaw holds at 180.
    float z = Drone()->GetTransform()->Position().z;
    // With the direction at -1 a full forward push changes the velocity along negative z, so z has
    // to fall below the value noted before the push.
    Push(0, 1);
    Seconds(1.0);
    EXPECT_LT(Drone()->GetTransform()->Position().z, z - 0.3f);
    EXPECT_NEAR(Drone()->GetTransform()->EulerAngles().y, 180.0f, 1.0f);
}

TEST_F(DroneRobberyRules, TheClosedWindowIgnoresTheDroneAndTheOpenOneCarriesItOut) {
    // Straight ahead of the drone instead of behind it, and set before the scene is built.
    DroneRigSetup().WindowPosition = Vector3(0, 2, 3);
    StartFlying();
    // Straight into the closed window's place: nothing happens.
    Push(0, 1);
    Seconds(2.0);
    LetGo();
    EXPECT_FALSE(Window()->IsUsed());
    EXPECT_FALSE(Drone()->IsDisposed());
    // Robbery over; the window's trigger now hears the drone still inside it.
    Drone()->GetTransform()->SetPosition({0, 2, 0});
    CatchAll();
    Seconds(DR::DroneBehaviour::TurnSeconds + 0.1);
    Drone()->GetTransform()->SetPosition({0, 2, 3});
    // Moving the transform does not report the overlap by itself; frames have to run until the
    // physics sees it.
    ASSERT_TRUE(StepUntil([&] { return Window()->IsUsed(); }, 1.0));
    EXPECT_TRUE(Drone()->IsDisposed());
    EXPECT_TRUE(Body()->IsKinematic());
    EXPECT_FALSE(Drone()->Controller()->Enabled());
    EXPECT_FALSE(Drone()->_collider->Enabled());
    EXPECT_FALSE(Follower()->Enabled());
    auto presets = Presets();
    EXPECT_FALSE(presets.empty());
    EXPECT_EQ(presets.back(), engine::HapticPattern::Failure);
    double entered = Now();
    ASSERT_TRUE(StepUntil([&] { return !Scores.empty(); }, 3.0));
    // Within a few frames: the trigger fires inside the physics step of the frame.
    EXPECT_NEAR(ScoredAt - entered, DR::ExitWindowBehaviour::CarrySeconds, 0.1);
    EXPECT_EQ(Scores, std::vector<int>{DR::DroneRobberyMinigameManager::WinScore});
    // The end target is the window's (0, 2, 3) plus (0, 0, -3), which is (0, 2, 0).
    ExpectNear(Drone()->GetTransform()->Position(), {0, 2, 0}, 1e-3f);
    auto* thief = Window()->_thiefAnimator.Get();
    EXPECT_TRUE(thief->Enabled());
    // The score comes first and the result later: at this point the finish delay is still running.
    EXPECT_FALSE(FinishedWith.has_value());
    ASSERT_TRUE(StepUntil([&] { return FinishedWith.has_value(); }, 2.0));
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
    EXPECT_NEAR(FinishedAt - ScoredAt, DR::DroneRobberyMinigameManager::FinishDelaySeconds, 0.05);
}

} // namespace
} // namespace heist::testing
