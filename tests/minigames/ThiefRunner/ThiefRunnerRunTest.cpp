// The run's rules: the level pick, the intro gate, steering, the officers'
// chase and arrest, and the outcome decided once.
#include "engine/log/Log.h"
#include "tests/minigames/ThiefRunner/ThiefRunnerRig.h"

#include <cmath>

namespace heist::testing {
namespace {

using Rig = ThiefRunnerRig;

// The index wraps both ways over three templates: 7 is 2 * 3 + 1 and plays 1, and -1 plays the
// last one, 2. Street i has i + 1 officers, so the officer count proves which template was really
// built.
TEST_F(Rig, LevelIndexWrapsOverTheTemplates) {
    Build({{{0, 30}}, {{0, 30}, {2, 40}}, {{0, 30}, {2, 40}, {-2, 50}}});
    struct Case {
        int index, played;
    } cases[] = {{0, 0}, {2, 2}, {3, 0}, {7, 1}, {-1, 2}};
    for (auto c : cases) {
        SCOPED_TRACE(c.index);
        G()->InitializeGamePlay(c.index);
        EXPECT_EQ(G()->CurrentLevelIndex(), c.played);
        EXPECT_EQ(G()->CurrentLevel()->_polices.size(), size_t(c.played + 1));
    }
}

TEST_F(Rig, TapsBeforeTheIntroEventAreIgnoredAndTheFirstTapAfterItStartsTheRun) {
    Build({{{0, 30}}});
    Begin();
    Tap();
    Tap();
    Frames(10);
    EXPECT_FALSE(Movement()->IsFirstClickOccured());
    EXPECT_FALSE(Movement()->IsRunning());
    EXPECT_NEAR(Movement()->_forwardObject->Position().z, 0.0f, 1e-5f);
    EndIntro();
    EXPECT_TRUE(G()->IsWaitingForTap());
    Tap();
    EXPECT_TRUE(Movement()->IsRunning());
    Seconds(1.0);
    // At speed 6 one second gives 6 units. The tolerance of 0.1 is just over one frame's travel, 6
    // / 64 = 0.094.
    EXPECT_NEAR(Movement()->_forwardObject->Position().z, 6.0f, 0.1f);
}

TEST_F(Rig, DragsBeforeTheFirstTapDoNotSteer) {
    Build({{{0, 30}}});
    Begin();
    EndIntro();
    Drag(300);
    // If it counted, 300 of 720 pixels would move the target by 5 * 300 / 720, about 2.08, well
    // inside the clamps, so the zero can't come from clamping.
    EXPECT_FLOAT_EQ(Movement()->TargetX(), 0.0f);
}

TEST_F(Rig, AFullWidthDragMovesTheTargetByAHundredTimesTheSensitivityWithinTheClamps) {
    Build({{{0, 60}}});
    StartRun();
    float width = float(engine::Screen::Width());
    Drag(width * 0.25f);
    // A quarter of the width gives 5 * 0.25 = 1.25, and the same drag back returns to 0: drags add
    // to the target and don't set it.
    EXPECT_NEAR(Movement()->TargetX(), 100.0f * Sensitivity * 0.25f, 1e-4f);
    Drag(-width * 0.25f);
    EXPECT_NEAR(Movement()->TargetX(), 0.0f, 1e-4f);
    // 5 units is past the clamp of 2.5 either way.
    Drag(width);
    EXPECT_FLOAT_EQ(Movement()->TargetX(), Clamp);
    Drag(-2 * width);
    // From 2.5 the drag of two widths asks for -10, which would be -7.5, and the clamp stops it at
    // -2.5.
    EXPECT_FLOAT_EQ(Movement()->TargetX(), -Clamp);
    Seconds(0.5);
    // The target changes at once but the body follows over time, hence the half second before this
    // check.
    EXPECT_NEAR(Body()->LocalPosition().x, -Clamp, 0.01f);
}

TEST_F(Rig, AChasingOfficerRunsAtAFifthOfHisSpeedSidewaysAndNeverUp) {
    Build({{{3, 20}}});
    StartRun();
    Officer(0)->TriggerChasing(Body());
    Frame();
    auto* officer = Officer(0);
    engine::Vector3 v = officer->ForwardVelocity();
    // From (3, 20) to a thief near the origin the direction is about (-0.15, 0, -0.99), so at
    // speed 5 the velocity is about (-0.15, 0, -4.95). The tolerance covers what both moved during
    // the frame.
    engine::Vector3 d = (Body()->Position() - officer->GetTransform()->Position()).Normalized();
    EXPECT_NEAR(v.x, 5.0f / 5.0f * d.x, 0.02f);
    EXPECT_NEAR(v.z, 5.0f * d.z, 0.02f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
}

TEST_F(Rig, AnOfficerAtExactlyTheThresholdDoesNotArrestButOneInsideItDoes) {
    Build({{{1, 0.0f}}});
    Begin();
    auto* officer = Officer(0);
    // At his usual speed he would come about 1 / 64 closer sideways within the frame and no longer
    // stand exactly at the distance of 1. The thief stands still too, since nobody has tapped.
    officer->_speed = 0.0f;
    officer->TriggerChasing(Body());
    Frame();
    EXPECT_FALSE(Thief()->IsBusted());
    officer->GetTransform()->SetPosition({0.999f, 0, 0});
    Frame();
    EXPECT_TRUE(Thief()->IsBusted());
    EXPECT_EQ(FailedCount, 1);
}

TEST_F(Rig, AZoneEnteredAgainDoesNotRestartAChase) {
    Build({{{0, 20}}});
    StartRun();
    Officer(0)->TriggerChasing(Body());
    EXPECT_TRUE(Officer(0)->IsRunning());
    engine::Transform* other = Movement()->_forwardObject.Get();
    Officer(0)->TriggerChasing(other);
    Frame();
    // Still after the body, not the other transform.
    EXPECT_TRUE(Officer(0)->IsRunning());
}

// Both stand sqrt(0.25 + 0.09) = 0.58 from the thief, inside the threshold of 1, so either could
// arrest in the same frame. The first arrest has to stop both chases and switch the zone off,
// leaving one failure and one haptic.
TEST_F(Rig, TwoOfficersReachingTheThiefInOneFrameArrestHimOnce) {
    Build({{{0.5f, 0.3f}, {-0.5f, 0.3f}}});
    Begin();
    Officer(0)->TriggerChasing(Body());
    Officer(1)->TriggerChasing(Body());
    Frame();
    EXPECT_TRUE(Thief()->IsBusted());
    EXPECT_EQ(FailedCount, 1);
    EXPECT_EQ(HapticCount(engine::HapticPattern::Failure), 1);
    EXPECT_FALSE(Officer(0)->IsRunning());
    EXPECT_FALSE(Officer(1)->IsRunning());
    EXPECT_FALSE(Officer(0)->_collider->Enabled());
    EXPECT_TRUE(Movement()->IsMovementFinish());
}

TEST_F(Rig, AfterTheWinAChasingOfficerNoLongerArrests) {
    Build({{{0, 3}}});
    StartRun();
    Officer(0)->TriggerChasing(Body());
    Thief()->Win();
    EXPECT_EQ(FinishedCount, 1);
    EXPECT_FALSE(Officer(0)->IsRunning());
    // Put right on the thief, at distance 0, he would arrest at once if the win had not ended his
    // chase.
    Officer(0)->GetTransform()->SetPosition(Body()->Position());
    Seconds(1.0);
    EXPECT_FALSE(Thief()->IsBusted());
    EXPECT_EQ(FailedCount, 0);
    EXPECT_EQ(G()->DecidedOutcome(), ThiefRunner_Gameplay::Outcome::Won);
}

TEST_F(Rig, AWinAndAnArrestInOneFrameAreDecidedOnceByWhicheverCameFirst) {
    struct Case {
        bool winFirst;
        ThiefRunner_Gameplay::Outcome outcome;
        int finished, failed;
    } cases[] = {{true, ThiefRunner_Gameplay::Outcome::Won, 1, 0},
                 {false, ThiefRunner_Gameplay::Outcome::Caught, 0, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.winFirst);
        // Two runs share one test, so the fixture is torn down and set up by hand; otherwise the
        // counters and haptics of the first case would leak into the second.
        TearDown();
        SetUp();
        Build({{{0, 30}}});
        StartRun();
        if (c.winFirst) {
            Thief()->Win();
            Thief()->Busted();
        } else {
            Thief()->Busted();
            Thief()->Win();
        }
        // One more win after the outcome is settled must change nothing in either case.
        Thief()->Win();
        EXPECT_EQ(G()->DecidedOutcome(), c.outcome);
        EXPECT_EQ(FinishedCount, c.finished);
        EXPECT_EQ(FailedCount, c.failed);
        EXPECT_EQ(HapticCount(engine::HapticPattern::Failure), c.failed);
    }
}

TEST_F(Rig, TheWinMovesTheThiefToTheFinishSpot) {
    Build({{{0, 30}}});
    StartRun();
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    spot->GetTransform()->SetPosition({0, 0, 12});
    // The rig leaves this unset, so the move to a finish spot happens only in tests that supply
    // one.
    Thief()->_levelEndAnimTransform = spot->GetTransform();
    Thief()->Win();
    // The extra 0.1 s lets the move finish before the exact position is checked.
    Seconds(ThiefRunner_ThiefController::FinishMoveSeconds + 0.1);
    EXPECT_NEAR(Body()->Position().z, 12.0f, 1e-3f);
    EXPECT_TRUE(Movement()->IsMovementFinish());
}

TEST_F(Rig, ChoosingTheSkinAgainLeavesOneListenerAndStartsBeforeTheIntro) {
    Build({{{0, 60}}});
    StartRun();
    // With the call inside Begin this makes three choices of the same skin, and each must replace
    // the earlier listener and put the intro gate back.
    G()->SetThief();
    G()->SetThief();
    EXPECT_FALSE(Movement()->IsFirstClickOccured());
    EXPECT_FALSE(G()->IsWaitingForTap());
    Tap();
    EXPECT_FALSE(Movement()->IsFirstClickOccured());
    EndIntro();
    Tap();
    // With three listeners this drag would ask for 3 * 1.25 = 3.75 and end at the clamp of 2.5, so
    // the expected 1.25 shows that it counted once.
    float quarter = float(engine::Screen::Width()) * 0.25f;
    Drag(quarter);
    // One subscription: the drag counts once.
    EXPECT_NEAR(Movement()->TargetX(), 100.0f * Sensitivity * 0.25f, 1e-4f);
    EXPECT_FALSE(G()->_thiefs[1]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(G()->_thiefs[0]->GetGameObject()->ActiveSelf());
}

TEST_F(Rig, NoSkinsIsLoggedNotDereferenced) {
    Build({{{0, 30}}}, 0);
    // The capture must exist before the calls below, or it would miss the error they log.
    engine::LogCapture log;
    G()->InitializeGamePlay(0);
    G()->SetThief();
    EXPECT_TRUE(log.Contains(ThiefRunner_Gameplay::NoThiefsError, engine::LogLevel::Error));
    EXPECT_EQ(G()->Thief(), nullptr);
}

} // namespace
} // namespace heist::testing
