// The chase's rules on a hand-built rig: the start sequence, the crash
// count with the police closing in, the finish, and the outcome decided once.
#include "tests/minigames/Getaway/GetawayRig.h"

#include "engine/log/Log.h"

namespace heist::testing {
namespace {

using Outcome = GW::GetawayController::Outcome;

TEST_F(GetawayRig, TheChaseWaitsForTheStartAnimationThenRampsAndOnlyThenSteers) {
    Build();
    C()->Init(0);
    // A full second without the animation's event, to show that time alone does not start the
    // cars.
    Seconds(1.0);
    EXPECT_FALSE(Car()->IsDriving()) << "nothing drives before the start animation's event";
    EXPECT_FALSE(Police()->IsDriving());
    EXPECT_FLOAT_EQ(Car()->_forwardMovementTransform->Position().z, 0.0f);

    EndStartAnimation();
    Frame();
    EXPECT_TRUE(Car()->IsDriving());
    EXPECT_TRUE(Police()->IsDriving());
    // About half of the 0.7 s ramp, so the speed should be near 6 of 12. The bounds are 3.6 and
    // 8.4.
    Seconds(0.35);
    EXPECT_GT(Car()->CurrentForwardSpeed(), 0.3f * StartSpeed) << "half-way up the 0.7 s ramp";
    EXPECT_LT(Car()->CurrentForwardSpeed(), 0.7f * StartSpeed);
    EXPECT_FLOAT_EQ(Police()->CurrentForwardSpeed(), Car()->CurrentForwardSpeed()) << "the same ramp";

    // Still inside the first 0.7 s of driving: a drag does nothing, the traffic waits.
    Seconds(0.25);
    EXPECT_FALSE(C()->ChaseRunning());
    // With a gain of 1 this would shift the car by 200 / 64 = 3.125 before the clamp at 2.6, so an
    // exact zero shows that the drag was not taken.
    Drag(200);
    EXPECT_FLOAT_EQ(SideX(), 0.0f);
    EXPECT_FALSE(Traffic(0)->IsMoving());

    // With the steps above, about 0.77 s since the event, past the 0.7 s after which steering and
    // traffic begin.
    Seconds(0.15);
    EXPECT_TRUE(C()->ChaseRunning());
    EXPECT_FLOAT_EQ(Car()->CurrentForwardSpeed(), StartSpeed);
    EXPECT_TRUE(Traffic(0)->IsMoving());
    // One whole step of Dt, so the drag that follows is scaled by exactly 1/64 s.
    Frame();
    Drag(64);
    EXPECT_NEAR(SideX(), 1.0f, 1e-5f) << "a frame of 1/64 s times the gain of 1 times 64 px";
}

TEST_F(GetawayRig, TwoCrashesAreSurvivedWithThePoliceStepByStepCloserAndTheThirdEndsTheChase) {
    // Four traffic cars for three crashes: the fourth is never hit and shows whether running
    // traffic is stopped at the end.
    Build(1, 4);
    StartChase();
    Traffic(0)->OnCrash();
    // Time for the convoy to slide from -14 to its next place at -10 and come to rest there.
    Seconds(0.4);
    EXPECT_EQ(C()->CurrentCrash(), 1);
    EXPECT_FLOAT_EQ(PoliceZ(), PoliceSteps[1]);
    EXPECT_EQ(HapticCount(engine::HapticPattern::Failure), 1);
    EXPECT_TRUE(Car()->IsDriving());

    Traffic(1)->OnCrash();
    Seconds(0.4);
    EXPECT_EQ(C()->CurrentCrash(), 2);
    EXPECT_FLOAT_EQ(PoliceZ(), PoliceSteps[2]);
    EXPECT_TRUE(C()->ChaseRunning());

    Traffic(2)->OnCrash();
    // Read straight after the hit with no frame between: the third crash settles the outcome and
    // stops the cars within the call.
    EXPECT_EQ(C()->DecidedOutcome(), Outcome::Failed);
    EXPECT_FALSE(Car()->IsDriving());
    EXPECT_FALSE(Car()->IsSteering());
    EXPECT_FALSE(Police()->IsDriving());
    EXPECT_FALSE(Traffic(3)->IsMoving()) << "the traffic still running stops";
    EXPECT_TRUE(Car()->_failPolices->ActiveSelf());
    // There are three positions, for no crash, one and two. The third crash has none of its own,
    // so the convoy stays at -7.
    EXPECT_FLOAT_EQ(PoliceZ(), PoliceSteps[2]) << "no step past the last";
    // 1.4 s and then 1.6 s after the hit, on either side of the 1.5 s delay.
    Seconds(1.4);
    EXPECT_EQ(FailedCount, 0);
    Seconds(0.2);
    EXPECT_EQ(FailedCount, 1) << "the fail comes 1.5 s after the third hit";
    // Waits on to show that the fail is raised once and not again.
    Seconds(3);
    EXPECT_EQ(FailedCount, 1);
}

// Each row ends the traffic car in one way and then has the player hit it. Only a player's hit
// that comes first may count, so the expected number is 1 for the first row and 0 for the other
// two.
TEST_F(GetawayRig, OnlyTheFirstEndOfATrafficCarCounts) {
    struct Case {
        const char* Name;
        // A pointer to a member function, so the table itself names the call that ends the car.
        void (GW::TrafficCar::*First)();
        int CrashesAfterPlayerHit;
    } cases[] = {
        {"hit twice by the player", &GW::TrafficCar::OnCrash, 1},
        {"hit by the police first", &GW::TrafficCar::OnPoliceCrash, 0},
        {"turned off at a turn point", &GW::TrafficCar::Turn, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every row gets a new engine and zeroed counters, as a separate test would.
        TearDown();
        SetUp();
        Build(1, 2);
        StartChase();
        (Traffic(0)->*c.First)();
        EXPECT_TRUE(Traffic(0)->Crashed());
        EXPECT_FALSE(Traffic(0)->IsMoving());
        Seconds(0.5);
        Traffic(0)->OnCrash();
        EXPECT_EQ(C()->CurrentCrash(), c.CrashesAfterPlayerHit);
        EXPECT_TRUE(Traffic(1)->IsMoving()) << "the others drive on";
    }
}

TEST_F(GetawayRig, APoliceHitStopsTheTrafficCarWithASoftHaptic) {
    Build(1, 1);
    StartChase();
    // A police hit is not the player's fault: it plays SoftImpact instead of Failure, adds no
    // crash and leaves the convoy on its first position.
    Traffic(0)->OnPoliceCrash();
    EXPECT_EQ(HapticCount(engine::HapticPattern::SoftImpact), 1);
    EXPECT_EQ(C()->CurrentCrash(), 0);
    EXPECT_FLOAT_EQ(PoliceZ(), PoliceSteps[0]);
}

TEST_F(GetawayRig, TheFinishScoresAtOnceStopsEverythingAndFinishesTwoSecondsLater) {
    Build(1, 2);
    StartChase();
    // The score, the haptic and the stops are all checked before any time passes; only the finish
    // itself waits.
    C()->FinishMiniGame();
    EXPECT_EQ(ScoredCount, 1);
    EXPECT_EQ(HapticCount(engine::HapticPattern::Success), 1);
    EXPECT_FALSE(Car()->IsDriving());
    EXPECT_FALSE(Car()->IsSteering());
    EXPECT_FALSE(Police()->IsDriving());
    EXPECT_FALSE(Traffic(0)->IsMoving());
    // 1.9 s and then 2.1 s, on either side of the two-second delay.
    Seconds(1.9);
    EXPECT_EQ(FinishedCount, 0);
    Seconds(0.2);
    EXPECT_EQ(FinishedCount, 1);
}

TEST_F(GetawayRig, TheOutcomeIsDecidedOnceWhicheverComesFirst) {
    {
        SCOPED_TRACE("a finish after the third crash");
        Build(1, 3);
        StartChase();
        for (int i = 0; i < 3; ++i)
            Traffic(i)->OnCrash();
        // Opened after the crashes, so the message it finds can only come from the finish line.
        engine::LogCapture log;
        C()->FinishMiniGame();
        EXPECT_TRUE(log.Contains("the finish line after the chase was lost is ignored"));
        // Longer than both the 1.5 s fail delay and the 2 s finish delay, so whichever end was
        // pending has been raised.
        Seconds(3);
        EXPECT_EQ(ScoredCount, 0);
        EXPECT_EQ(FinishedCount, 0);
        EXPECT_EQ(FailedCount, 1);
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("a third crash after the finish");
        Build(1, 3);
        StartChase();
        Traffic(0)->OnCrash();
        Traffic(1)->OnCrash();
        // Finishes with two crashes on the count. The next hit would be the losing third, which
        // makes it the sharpest test that the outcome holds.
        C()->FinishMiniGame();
        engine::LogCapture log;
        Traffic(2)->OnCrash();
        EXPECT_TRUE(log.Contains("a crash after the chase was decided is ignored"));
        Seconds(3);
        EXPECT_EQ(C()->CurrentCrash(), 2);
        EXPECT_EQ(FailedCount, 0);
        EXPECT_EQ(FinishedCount, 1);
        EXPECT_FALSE(Car()->_failPolices->ActiveSelf());
    }
}

TEST_F(GetawayRig, TheLevelIndexWrapsOverTheRoads) {
    struct Case {
        int Index;
        // With two roads, index 5 gives 5 - 4 = 1. Index -1 must also give 1, although the plain
        // C++ remainder of -1 by 2 is -1.
        const char* Road;
    } cases[] = {{0, "Road0"}, {1, "Road1"}, {5, "Road1"}, {-1, "Road1"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Index);
        TearDown();
        SetUp();
        Build(2, 1);
        C()->Init(c.Index);
        ASSERT_NE(C()->CurrentLevel(), nullptr);
        EXPECT_EQ(C()->CurrentLevel()->GetGameObject()->Name, c.Road);
        // The static instance must follow the controller built for this row, not the one torn down
        // before it.
        EXPECT_EQ(GW::GetawayController::Instance(), C());
    }
}

TEST_F(GetawayRig, AnEmptyRoadListIsLoggedAndPlaysNothing) {
    Build(0, 0);
    engine::LogCapture log;
    C()->Init(3);
    EXPECT_TRUE(log.Contains(GW::GetawayController::NoRoadsError));
    EXPECT_EQ(C()->CurrentLevel(), nullptr);
    // No road means no car is chosen either, although Build made one. The wait shows that nothing
    // starts later.
    Seconds(2);
    EXPECT_EQ(C()->Player(), nullptr);
}

TEST_F(GetawayRig, TheCameraHangsOnTheChosenCarAtItsStartPose) {
    Build();
    // Made under the chase's root, so finding it under the car afterwards shows that Init moved
    // it.
    engine::GameObject* cam = engine::GameObject::Create("Camera", C()->GetGameObject());
    C()->_miniGameCamera = cam->AddComponent<engine::Camera>();
    C()->Init(0);
    EXPECT_EQ(cam->GetTransform()->Parent(), Car()->CameraParent());
    EXPECT_EQ(cam->GetTransform()->Position(), Car()->CameraStartPos()->Position());
    // MakeCar leaves its cars switched off; Init turns on the chosen one.
    EXPECT_TRUE(Car()->GetGameObject()->ActiveSelf());
}

} // namespace
} // namespace heist::testing
