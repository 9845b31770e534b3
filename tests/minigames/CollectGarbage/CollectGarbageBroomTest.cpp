// The broom and the minigame: the velocity law, the grab offset, the intro
// tap, the drag haptics, and the finish.
#include "engine/math/Mathf.h"
#include "tests/minigames/CollectGarbage/CollectGarbageRig.h"

#include <cmath>

namespace heist::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// LimitedVelocity divides the offset by the step, then scales x and z by one factor so that the
// larger of the two stays within the limit. {1, 0, 100} over 0.02 s is {50, 0, 5000}; 1500 / 5000
// = 0.3 gives {15, 0, 1500}. {-100, 2, 50} is {-5000, 100, 2500}, and the same 0.3 gives -1500 and
// 750 while y keeps its 100. The last row comes to 25 and 10, under the limit, and passes
// unchanged.
TEST(CollectGarbageBroomLaw, HorizontalVelocityIsLimitedWithItsDirectionKept) {
    struct Row {
        Vector3 offset;
        Vector3 expected;
    };
    // A step of 0.02 s and a limit of 1500.
    const Row rows[] = {
        {{1, 0, 100}, {15, 0, 1500}},       {{100, 0, 1}, {1500, 0, 15}}, {{-1, 0, -100}, {-15, 0, -1500}},
        {{-100, 2, 50}, {-1500, 100, 750}}, // the vertical part is never limited
        {{0.5f, 0, 0.2f}, {25, 0, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.offset.x << "," << row.offset.z);
        Vector3 v = CG::CollectLeavesBroomMover::LimitedVelocity(row.offset, 0.02f, 1500.0f);
        // The tolerance is tight enough to tell a limit on the larger part from one on the length:
        // a limit on the length would give z = 1499.93 in the first row and fail.
        EXPECT_NEAR(v.x, row.expected.x, 1e-2f);
        EXPECT_NEAR(v.y, row.expected.y, 1e-2f);
        EXPECT_NEAR(v.z, row.expected.z, 1e-2f);
    }
    // The factor is the share of the full velocity that is kept, 1 - exp(-damping x step): 10 over
    // 0.02 s keeps about 0.18. Zero therefore stops the broom altogether, while a negative value
    // keeps the whole velocity.
    EXPECT_FLOAT_EQ(CG::CollectLeavesBroomMover::DampingFactor(10, 0.02f), 1.0f - std::exp(-0.2f));
    EXPECT_FLOAT_EQ(CG::CollectLeavesBroomMover::DampingFactor(-1, 0.02f), 1.0f) << "negative: no damping";
    EXPECT_FLOAT_EQ(CG::CollectLeavesBroomMover::DampingFactor(0, 0.02f), 0.0f);
}

class CollectGarbageBroom : public CollectGarbageRig {};

// A press stores the floor point under the finger less the broom's position, and each drag aims at
// the new floor point less that stored offset. The broom therefore does not jump to the finger
// when it is grabbed off centre.
TEST_F(CollectGarbageBroom, APressTakesTheGrabOffsetAndDragsKeepIt) {
    Start();
    Vector2 press = Center() + Vector2(40, -30);
    // Read before the press, since both the grab offset and the first drag's velocity are measured
    // from here.
    Vector3 broomAtPress = Broom()->Position();
    Press(press);
    EXPECT_EQ(Broom()->Velocity(), Vector3::Zero()) << "the press does not move the broom";
    EXPECT_TRUE(Mover()->CenterTaken());
    Vector3 grab = Mover()->PosDifference();
    EXPECT_NEAR(grab.x, FloorUnder(press).x - broomAtPress.x, 1e-3f);
    EXPECT_NEAR(grab.z, FloorUnder(press).z - broomAtPress.z, 1e-3f);

    Vector2 drag = press + Vector2(60, 0);
    Drag(drag);
    float t = engine::Time::FixedDeltaTime();
    // What is left to travel: the finger's floor point, less the grab, less where the broom still
    // stands. No frame has run since the press, so the position taken then is still right.
    Vector3 o = FloorUnder(drag) - grab - broomAtPress;
    float f = CG::CollectLeavesBroomMover::DampingFactor(10, t);
    // The velocity that would cover the offset in one fixed step, cut by the damping factor. The
    // expected value leaves out the speed limit, so the 60 pixel drag has to stay short enough not
    // to reach it.
    EXPECT_NEAR(Broom()->Velocity().x, o.x / t * f, 1e-2f);
    EXPECT_NEAR(Broom()->Velocity().z, o.z / t * f, 1e-2f);
    EXPECT_FLOAT_EQ(Mover()->Dampening, 10.0f);
    // Held on: the broom closes in on the finger less the grab offset, not under the finger.
    for (int i = 0; i < 120; ++i) {
        // The drag is raised again before each frame because the velocity is worked out from the
        // distance left at that moment. Repeating it makes the broom slow down as it nears the
        // goal.
        Drag(drag);
        Frame();
    }
    Vector3 goal = FloorUnder(drag) - grab;
    EXPECT_NEAR(Broom()->Position().x, goal.x, 0.05f);
    EXPECT_NEAR(Broom()->Position().z, goal.z, 0.05f);
    // A release forgets the offset; the next press takes a new one.
    Release(drag);
    EXPECT_FALSE(Mover()->CenterTaken());
}

// The rig freezes the body's rotation against physics, so the turn seen here comes from the
// mover's own code.
TEST_F(CollectGarbageBroom, TheBroomTurnsToFaceItsWayAtOnce) {
    Start();
    Press(Center());
    Vector3 floor = FloorUnder(Center());
    Vector2 right = Center() + Vector2(80, 0);
    Drag(right);
    Frame();
    Vector3 forward = Broom()->Rotation() * Vector3::Forward();
    Vector3 way = FloorUnder(right) - floor;
    // Only the heading counts, so any height difference is taken out before the direction is
    // normalized.
    way.y = 0;
    // A dot product above 0.99 allows an error of about 8 degrees.
    EXPECT_GT(Vector3::Dot(forward, way.Normalized()), 0.99f) << "the turn is whole in one drag";
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f) << "it turns about world up only";
}

// Starting without play leaves out the rig's own tap and leaves the mover as the scene built it,
// so the presses here are the first the minigame gets.
TEST_F(CollectGarbageBroom, ATapBeforeTheIntroEndsOnlyTellsTheThief) {
    Start(3, false);
    auto* thiefAnimator = Thief()->_animator.Get();
    EXPECT_TRUE(thiefAnimator->GetBool("Start")) << "the thief starts with the minigame";
    EXPECT_FALSE(thiefAnimator->GetBool("Tap"));
    Vector3 before = Broom()->Position();
    Press(Center());
    EXPECT_TRUE(thiefAnimator->GetBool("Tap"));
    // No state of the rig's controller consumes a trigger, so it is cleared by hand; otherwise a
    // second tap could not be told from the first.
    thiefAnimator->ResetTrigger("Tap");
    Drag(Center() + Vector2(100, 0));
    Release(Center());
    Press(Center() + Vector2(50, 50));
    Drag(Center() + Vector2(150, 0));
    // Frames are run so that a velocity set by one of these drags would show as a change of
    // position.
    Frames(10);
    EXPECT_FALSE(thiefAnimator->GetBool("Tap")) << "later taps do not tell the thief again";
    EXPECT_EQ(Broom()->Position(), before);
    EXPECT_FALSE(Bin()->Enable);
    EXPECT_EQ(Count(engine::HapticOperation::Vibrate), 0);

    // The thief's event starts the camera, whose events hand the broom over.
    Thief()->CameraStart();
    EXPECT_TRUE(CameraAnimator()->_animator->GetBool("Start"));
    // The camera's two events are called by hand, in order, because the rig's clip carries none:
    // this one swaps the thief for the alarms, the next one lets the broom be dragged.
    CameraAnimator()->HandleActivations();
    EXPECT_FALSE(Thief()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(CameraAnimator()->_alarms->ActiveSelf());
    CameraAnimator()->ActivateDragInput();
    EXPECT_TRUE(Mover()->Enable);
    Press(Center());
    EXPECT_TRUE(Bin()->Enable) << "each press of play sets it";
}

// Two things can hold a vibration back: the manager's lock and the mover's own half-second beat.
// The lock is released before each drag, so the count shows the beat alone.
TEST_F(CollectGarbageBroom, TheDragHapticPlaysAtMostEveryHalfSecond) {
    Start();
    Press(Center());
    // Drops whatever the intro tap and the press recorded, so that only drags are counted.
    engine::Haptics::ClearRecorded();
    // 1.2 s of drags, one a frame, with the lock freed each time.
    for (int i = 0; i < int(1.2 / Dt); ++i) {
        Managers::VibrationManager::ReleaseVibration();
        // The finger goes back and forth by one pixel, so that successive drags differ while the
        // broom hardly moves.
        Drag(Center() + Vector2(float(i % 2), 0));
        Frame();
    }
    EXPECT_EQ(Count(engine::HapticOperation::Vibrate), 3) << "at 0, 0.5 and 1.0 s";
    EXPECT_TRUE(Presets().empty());

    // Once loot is pulled it is MediumImpact, on the same beat.
    Mover()->PlayHairParticle(true);
    // Lets the beat of the first loop run out. The last haptic was at 1.0 s and that loop ended at
    // 1.2 s; without the wait the next could play only 0.3 s into the second loop, and two would
    // fit instead of three.
    Seconds(0.6);
    engine::Haptics::ClearRecorded();
    for (int i = 0; i < int(1.2 / Dt); ++i) {
        Managers::VibrationManager::ReleaseVibration();
        Drag(Center() + Vector2(float(i % 2), 0));
        Frame();
    }
    EXPECT_EQ(Count(engine::HapticOperation::Vibrate), 0);
    EXPECT_EQ(Presets(), std::vector<engine::HapticPattern>(3, engine::HapticPattern::MediumImpact));
}

// The catches are made by calling the bin's trigger handler directly, so no time passes between
// them and the score.
TEST_F(CollectGarbageBroom, AllCollectedPaysOnceAndFinishesASecondLater) {
    Start(3);
    for (int i = 0; i < 3; ++i)
        Bin()->OnTriggerEnter(Item(i)->GetComponent<engine::Collider>());
    ASSERT_TRUE(Game()->IsGameFinished());
    // A late "Finish" report and a second catch of the last item.
    Bin()->CheckCounters(Item(2));
    Bin()->OnTriggerEnter(Item(2)->GetComponent<engine::Collider>());
    // One entry in the list shows that neither the late report nor the repeated catch paid a
    // second time.
    EXPECT_EQ(Scores, std::vector<int>{CG::CollectLeavesMiniGameManager::WinScore});
    EXPECT_EQ(CG::CollectLeavesMiniGameManager::WinScore, 240);
    // No frame has run since the last catch, so this is still the moment of the score.
    double scoredAt = Now();
    // The broom is let go: drags no longer move it.
    Vector3 before = Broom()->Position();
    Drag(Center() + Vector2(200, 0));
    EXPECT_EQ(Broom()->Velocity(), Vector3::Zero());
    // 0.9 s is just short of the finish delay and the further 0.2 s takes it past, so the finish
    // is caught from both sides.
    Seconds(0.9);
    EXPECT_FALSE(FinishedWith.has_value());
    Seconds(0.2);
    ASSERT_TRUE(FinishedWith.has_value());
    EXPECT_TRUE(*FinishedWith);
    EXPECT_NEAR(FinishedAt - scoredAt, CG::CollectLeavesMiniGameManager::FinishDelaySeconds, 2 * Dt);
    EXPECT_NEAR(Broom()->Position().x, before.x, 1e-3f);
}

// The counts of one are checked first; without them the zeros at the end would also pass for a
// minigame that had never subscribed.
TEST_F(CollectGarbageBroom, DeactivationUnhooksTheMinigameFromTheBin) {
    Start(3);
    EXPECT_EQ(Bin()->AllCollected.SubscriberCount(), 1);
    EXPECT_EQ(Bin()->DeleteLeafFromBroom.SubscriberCount(), 1);
    Game()->DeActivateMiniGame();
    EXPECT_EQ(Bin()->AllCollected.SubscriberCount(), 0);
    EXPECT_EQ(Bin()->LeafCollected.SubscriberCount(), 0);
    EXPECT_EQ(Bin()->LastFiveCollected.SubscriberCount(), 0);
    EXPECT_EQ(Bin()->DeleteLeafFromBroom.SubscriberCount(), 0);
}

// Exactly one subscriber matters: with none an item's report would be lost, and with two it would
// be heard twice.
TEST_F(CollectGarbageBroom, EveryItemOfTheLevelIsHandedToTheBin) {
    Start(2, false);
    EXPECT_EQ(Bin()->AllCount(), 2);
    EXPECT_EQ(Game()->AllCollectibles().size(), 2u);
    for (auto& item : Game()->AllCollectibles())
        EXPECT_EQ(item->OnCollected.SubscriberCount(), 1) << "the bin hears every item";
}

} // namespace
} // namespace heist::testing
