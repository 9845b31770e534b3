// The climbing thief's rules: the status machine, walking at the clip's
// speed, the tip zones, the jump side, touch in the air, the beams' order
// and the coins.
#include "engine/log/Log.h"
#include "engine/physics3d/SphereCollider.h"
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"
#include "tests/minigames/Climb/ClimbRig.h"

#include <algorithm>
#include <cmath>

namespace heist::testing {
namespace {

using ClimbThief = ClimbRig;

// Turns a status into words for the traces and failure messages; any status not listed reads
// "other".
const char* Name(MoveStatus s) {
    switch (s) {
    case MoveStatus::Idle:
        return "Idle";
    case MoveStatus::Right:
        return "Right";
    case MoveStatus::Left:
        return "Left";
    case MoveStatus::ReadyRight:
        return "ReadyRight";
    case MoveStatus::ReadyLeft:
        return "ReadyLeft";
    case MoveStatus::JumpLeft:
        return "JumpLeft";
    case MoveStatus::JumpRight:
        return "JumpRight";
    default:
        return "other";
    }
}

// A table of single steps: put him at a place with a status, push, update once, and compare
// status, movement and speed. No frame runs inside the loop, so one row is one decision.
TEST_F(ClimbThief, TheStatusFollowsThePushAndTheTipHeIsAt) {
    Start();
    // Zones away from the beams, handed to the sensor as the physics would.
    engine::GameObject* right = engine::GameObject::Create("RightZone");
    right->SetLayer(Climb_Thief::RightTipLayer);
    auto* rightBox = RigBox(right, {0.1f, 0.1f, 0.1f});
    // At y = -50 and -60 the zones touch neither each other nor the thief, whose beams lie between
    // 0 and 4.8, so physics adds no enter or exit of its own.
    right->GetTransform()->SetPosition({0, -50, 0});
    engine::GameObject* left = engine::GameObject::Create("LeftZone");
    left->SetLayer(Climb_Thief::LeftTipLayer);
    auto* leftBox = RigBox(left, {0.1f, 0.1f, 0.1f});
    left->GetTransform()->SetPosition({0, -60, 0});
    enum At { Middle, LeftTip, RightTip };
    struct Case {
        At at;
        MoveStatus before;
        float push;
        MoveStatus after;
        bool moving;
    } cases[] = {
        {Middle, MoveStatus::Idle, 0.5f, MoveStatus::Right, true},
        {Middle, MoveStatus::Idle, -0.5f, MoveStatus::Left, true},
        {Middle, MoveStatus::Idle, 0.0f, MoveStatus::Idle, false},
        {Middle, MoveStatus::Right, -0.5f, MoveStatus::Left, true},
        {Middle, MoveStatus::Left, 0.5f, MoveStatus::Right, true},
        // A finger held near the press point keeps what he was doing.
        {Middle, MoveStatus::Right, 0.01f, MoveStatus::Right, true},
        {Middle, MoveStatus::Left, -0.01f, MoveStatus::Left, true},
        {Middle, MoveStatus::Right, 0.0f, MoveStatus::Right, true},
        {RightTip, MoveStatus::Right, 0.5f, MoveStatus::ReadyRight, false},
        {RightTip, MoveStatus::Idle, 0.5f, MoveStatus::ReadyRight, false},
        {RightTip, MoveStatus::ReadyRight, -0.5f, MoveStatus::Left, true},
        {LeftTip, MoveStatus::Left, -0.5f, MoveStatus::ReadyLeft, false},
        {LeftTip, MoveStatus::ReadyLeft, 0.5f, MoveStatus::Right, true},
        // Pushing into the middle from a tip is a walk, not a ready pose.
        {LeftTip, MoveStatus::Idle, 0.5f, MoveStatus::Right, true},
        {RightTip, MoveStatus::Idle, -0.5f, MoveStatus::Left, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.before)) + " pushed " + std::to_string(c.push) + " at " +
                     std::to_string(int(c.at)) + " -> " + Name(c.after));
        // The rows at Middle come first in the table, while neither zone has been entered yet; for
        // them this exit is of a zone he isn't in and must change nothing.
        Thief()->OnTriggerExit(rightBox);
        if (c.at == RightTip) Thief()->OnTriggerEnter(rightBox);
        if (c.at == LeftTip) Thief()->OnTriggerEnter(leftBox);
        // The status must be set before the walk event: a change of status clears the speed, which
        // would wipe the event out. Done this way, he enters the push with speed 2, and the last
        // check can tell a kept status (still 2) from a changed one (0).
        Thief()->SetStatus(c.before);
        WalkEvent(1.0f);
        Drag(c.push);
        // Called directly rather than through a frame, so no physics step comes between the push
        // and the checks.
        Thief()->Update();
        EXPECT_EQ(Thief()->Status(), c.after) << Name(Thief()->Status());
        EXPECT_EQ(Thief()->IsMoving(), c.moving);
        // Every change of status starts the speed again from the clip's next event.
        EXPECT_FLOAT_EQ(Thief()->CurrentSpeed(), c.after == c.before ? RigSpeedMagnitude : 0.0f);
    }
}

// He starts at x = -1.2 on a beam from -2.4 to 0, and the three walks take him to about -0.7, back
// to -1.2 and on to -1.7. With 0.12 of body on either side he stays clear of the tip zones, which
// begin at -0.3 and -2.1, so no ready pose cuts a walk short.
TEST_F(ClimbThief, HeWalksAlongHisRightAxisAtTheSpeedOfTheClipsEvents) {
    Start();
    float x0 = Body()->Position().x;
    Drag(0.5f);
    Frame();
    EXPECT_EQ(Thief()->Status(), MoveStatus::Right);
    // The push alone changes the status but not the place: until the clip's event arrives the
    // speed is 0.
    EXPECT_FLOAT_EQ(Body()->Position().x, x0);
    WalkEvent(1.0f);
    EXPECT_FLOAT_EQ(Thief()->CurrentSpeed(), RigSpeedMagnitude);
    Seconds(0.25);
    // The event's 1 times the magnitude 2 gives 2 units a second, so 0.5 in a quarter second. The
    // tolerance of 0.04 is 0.02 s of walking.
    EXPECT_NEAR(Body()->Position().x - x0, RigSpeedMagnitude * 0.25f, 0.04f);
    // Walking left the clip's event is negative.
    float x1 = Body()->Position().x;
    Drag(-0.5f);
    Frame();
    WalkEvent(-1.0f);
    Seconds(0.25);
    EXPECT_NEAR(Body()->Position().x - x1, -RigSpeedMagnitude * 0.25f, 0.04f);
    EXPECT_FLOAT_EQ(Body()->Position().y, Hang(0).y);
    // Turned round, his right is the world's left.
    Body()->SetEulerAngles({0, 180, 0});
    float x2 = Body()->Position().x;
    Drag(0.5f);
    Frame();
    // The same push and event as in the first walk, yet x falls by 0.5, because the movement
    // follows his own axis and not the world's.
    WalkEvent(1.0f);
    Seconds(0.25);
    EXPECT_NEAR(Body()->Position().x - x2, -RigSpeedMagnitude * 0.25f, 0.04f);
}

TEST_F(ClimbThief, AtATipHeStopsReadyWhileThePushGoesOnAndWalkingBackLeavesTheTip) {
    Start();
    ASSERT_TRUE(WalkToTip(1));
    EXPECT_EQ(Thief()->Position(), ::Position::RightTip);
    EXPECT_FALSE(Thief()->IsMoving());
    EXPECT_FLOAT_EQ(Thief()->CurrentSpeed(), 0.0f);
    // His box reaches 0.12 ahead of him and the zone starts at x = -0.3, so he stops near -0.42,
    // short of the beam's end at 0.
    float x = Body()->Position().x;
    WalkEvent(1.0f); // a late event of the walk clip moves nobody in the ready pose
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Body()->Position().x, x);
    EXPECT_EQ(Thief()->Status(), MoveStatus::ReadyRight);
    // Still on the beam: the tip zone is its last 0.3.
    EXPECT_LT(x, Hang(0).x + 1.2f);
    Drag(-0.5f);
    Frame();
    EXPECT_EQ(Thief()->Status(), MoveStatus::Left);
    WalkEvent(-1.0f);
    ASSERT_TRUE(StepUntil([&] { return Thief()->Position() == ::Position::Middle; }, 2.0));
    // Leaving the tip zone on the way back changes his position but must not disturb the walk.
    EXPECT_EQ(Thief()->Status(), MoveStatus::Left);
    ASSERT_TRUE(StepUntil([&] { return Thief()->Position() == ::Position::LeftTip; }, 3.0));
    // The zone's trigger sets the position, while the status follows in the thief's next update,
    // hence one more frame before the ready pose is checked.
    Frame();
    EXPECT_EQ(Thief()->Status(), MoveStatus::ReadyLeft);
}

TEST_F(ClimbThief, OnlyAReleaseAtTheTipFacingTheNextBeamJumps) {
    Start();
    // Beam 0 hangs left of beam 1: a release in the middle or at the left tip leaves him idle.
    Drag(0.5f);
    Frame();
    WalkEvent(1.0f);
    // A tenth of a second at speed 2 is 0.2 units, which leaves him well inside the middle of the
    // beam.
    Seconds(0.1);
    Release();
    EXPECT_EQ(Thief()->Status(), MoveStatus::Idle);
    EXPECT_TRUE(Thief()->TouchEnabled());
    ASSERT_TRUE(WalkToTip(-1));
    Release();
    EXPECT_EQ(Thief()->Status(), MoveStatus::Idle);
    // Longer than a jump lasts, so one wrongly begun by the release would have reached the next
    // beam by now.
    Seconds(1.0);
    EXPECT_EQ(G()->currentHolderIndex, 0);
    // The right tip faces it.
    ASSERT_TRUE(WalkToTip(1));
    Release();
    EXPECT_EQ(Thief()->Status(), MoveStatus::JumpRight);
    EXPECT_FALSE(Thief()->TouchEnabled());
    EXPECT_FALSE(Thief()->IsMoving());
    // The two waits bracket the landing: 0.05 s before the jump's end the index is still 0, and
    // 0.05 s after it is 1. The index therefore moves on at landing, not at take-off.
    Seconds(Climb_Thief::JumpSeconds - 0.05);
    EXPECT_EQ(G()->currentHolderIndex, 0);
    Seconds(0.1);
    EXPECT_EQ(G()->currentHolderIndex, 1);
    EXPECT_EQ(Thief()->Status(), MoveStatus::Idle);
    EXPECT_TRUE(Thief()->TouchEnabled());
    EXPECT_NEAR(engine::Vector3::Distance(Body()->Position(), Hang(1)), 0.0f, 1e-4f);
    // He lands on the beam's hang point, away from both tips, so the tip he left must not linger
    // as his position.
    EXPECT_EQ(Thief()->Position(), ::Position::Middle);
    // Beam 2 lies left of beam 1: now the right tip gives idle and the left one the jump.
    ASSERT_TRUE(WalkToTip(1));
    Release();
    EXPECT_EQ(Thief()->Status(), MoveStatus::Idle);
    ASSERT_TRUE(WalkToTip(-1));
    Release();
    EXPECT_EQ(Thief()->Status(), MoveStatus::JumpLeft);
}

TEST_F(ClimbThief, TouchesInTheAirAreIgnored) {
    Start();
    ASSERT_TRUE(WalkToTip(1));
    Release();
    ASSERT_TRUE(Thief()->IsJumping());
    Seconds(0.3);
    Drag(-0.8f);
    // The drag is dropped when it arrives, not stored for later, so the ratio stays 0.
    EXPECT_FLOAT_EQ(Thief()->CurrentRatio().x, 0.0f);
    Release();
    EXPECT_EQ(Thief()->Status(), MoveStatus::JumpRight);
    // With the 0.3 s above this makes 0.9 s since take-off, enough for the landing.
    Seconds(0.6);
    EXPECT_EQ(G()->currentHolderIndex, 1);
    EXPECT_EQ(Thief()->Status(), MoveStatus::Idle);
    // The push made in the air was dropped: he hangs still after landing.
    engine::Vector3 landed = Body()->Position();
    Seconds(0.3);
    EXPECT_EQ(Thief()->Status(), MoveStatus::Idle);
    EXPECT_FLOAT_EQ(Body()->Position().x, landed.x);
}

// Two notions of "next" are checked. The _next links end in null at the last beam, while
// NextHolder wraps: after index 2 of 3 comes 0. CurrentHolder doesn't wrap, and gives null for 3
// and for -1.
TEST_F(ClimbThief, TheBeamsAreLinkedInOrderAndTheOneAfterTheLastIsTheFirst) {
    Start();
    Climb_Level* level = Level();
    ASSERT_EQ(level->HolderCount(), 3);
    Climb_Holder* h[3] = {level->CurrentHolder(0), level->CurrentHolder(1), level->CurrentHolder(2)};
    EXPECT_EQ(h[0]->_previous.Get(), nullptr);
    EXPECT_EQ(h[0]->_next.Get(), h[1]);
    EXPECT_EQ(h[1]->_previous.Get(), h[0]);
    EXPECT_EQ(h[1]->_next.Get(), h[2]);
    EXPECT_EQ(h[2]->_next.Get(), nullptr);
    EXPECT_EQ(level->NextHolder(0), h[1]);
    EXPECT_EQ(level->NextHolder(2), h[0]);
    EXPECT_EQ(level->CurrentHolder(3), nullptr);
    EXPECT_EQ(level->CurrentHolder(-1), nullptr);
    // Sets the index by hand to reach the last beam without climbing; the grab point then follows
    // the wrap to beam 0.
    G()->currentHolderIndex = 2;
    EXPECT_NEAR(engine::Vector3::Distance(G()->NextGrabPoint(), Hang(0)), 0.0f, 1e-5f);
    // With no beams there is nothing to wrap around, and both lookups must answer null.
    Climb_Level empty;
    EXPECT_EQ(empty.NextHolder(0), nullptr);
    EXPECT_EQ(empty.CurrentHolder(0), nullptr);
}

TEST_F(ClimbThief, TheLevelIndexWrapsAndASetUpStartsOnTheFirstBeam) {
    Start();
    // The climb leaves index 2 behind, so the first row below shows that a set-up really resets
    // it.
    ASSERT_TRUE(ClimbOne(1));
    ASSERT_TRUE(ClimbOne(-1));
    ASSERT_EQ(G()->currentHolderIndex, 2);
    struct Case {
        int index, beams;
    } cases[] = {{1, 2}, {0, 3}, {2, 3}, {5, 2}, {-1, 2}};
    for (auto c : cases) {
        SCOPED_TRACE(c.index);
        // Set up again on the live scene without a reload, so beams, thief and listeners of the
        // earlier level have to be replaced or reused properly.
        G()->InitGameplay(c.index);
        EXPECT_EQ(Level()->HolderCount(), c.beams);
        EXPECT_EQ(G()->currentHolderIndex, 0);
        EXPECT_NEAR(engine::Vector3::Distance(Body()->Position(), Hang(0)), 0.0f, 1e-5f);
        EXPECT_EQ(Thief()->Status(), MoveStatus::Idle);
        EXPECT_EQ(Thief()->Position(), ::Position::Middle);
        EXPECT_TRUE(Thief()->TouchEnabled());
    }
    // Set up again, he still hears each touch once.
    float x = Body()->Position().x;
    Drag(0.5f);
    Frame();
    WalkEvent(1.0f);
    Seconds(0.1);
    EXPECT_NEAR(Body()->Position().x - x, RigSpeedMagnitude * 0.1f, 0.04f);
}

TEST_F(ClimbThief, ACoinOnTheWayIsTakenWithASoftBuzzAndNoMoney) {
    Start();
    engine::GameObject* coinObject = engine::GameObject::Create("Coin");
    // The coin hangs 0.6 to the right, at a height inside his body box, which spans 0 to 1.9 below
    // his hands. Box and coin reach 0.12 and 0.15, so they meet after about 0.33 of walking, well
    // before the tip.
    coinObject->GetTransform()->SetPosition(Hang(0) + engine::Vector3(0.6f, -1.0f, 0));
    auto* coin = coinObject->AddComponent<ThiefRunner_Collectibles>();
    engine::GameObject* shape = engine::GameObject::Create("Shape", coinObject);
    // Layer and collider sit on a child while the coin component is on the parent, so the thief
    // has to get from the shape he touches to its coin.
    shape->SetLayer(Climb_Thief::CollectibleLayer);
    auto* sphere = shape->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.15f);
    sphere->SetIsTrigger(true);
    coin->_collider = sphere;
    // Standing still for a few frames shows that the coin isn't taken from a distance.
    Frames(3);
    EXPECT_FALSE(coin->Collected());
    ASSERT_TRUE(WalkToTip(1));
    EXPECT_TRUE(coin->Collected());
    // The collider goes off at once but the object stays until the shrinking is over, so the coin
    // can't be met twice meanwhile.
    EXPECT_FALSE(sphere->Enabled());
    auto presets = Presets();
    EXPECT_EQ(std::count(presets.begin(), presets.end(), engine::HapticPattern::SoftImpact), 1);
    Seconds(ThiefRunner_Collectibles::ShrinkSeconds + 0.05);
    EXPECT_FALSE(coinObject->ActiveSelf());
    EXPECT_TRUE(Scores.empty());
}

TEST_F(ClimbThief, AnEmptyLevelListOrABeamlessLevelIsLoggedAndHeJustHangsThere) {
    // The capture has to exist before Start, because the error is logged while the scene is being
    // set up.
    engine::LogCapture log;
    Start(0, {});
    EXPECT_TRUE(log.Contains(Climb_Gameplay::NoLevelsError, engine::LogLevel::Error));
    EXPECT_EQ(Level(), nullptr);
    EXPECT_EQ(G()->NextHolder(), nullptr);
    Release();
    Frame();
    // Tears the fixture down and sets it up by hand to get a second fresh scene in one test. The
    // pair must stay complete, as gtest calls TearDown once more at the end.
    TearDown();
    SetUp();
    engine::LogCapture beamless;
    // One level with an empty beam list, unlike the empty list of levels above. RigLevel then
    // leaves out goals and wires, which it places by the first and last beam.
    Start(0, {{}});
    EXPECT_TRUE(beamless.Contains("has no holders", engine::LogLevel::Error));
    ASSERT_NE(Level(), nullptr);
    // No beam to jump to: a release anywhere leaves him idle.
    Thief()->SetStatus(MoveStatus::ReadyRight);
    Release();
    EXPECT_EQ(Thief()->Status(), MoveStatus::Idle);
    Frames(10);
    EXPECT_EQ(G()->currentHolderIndex, 0);
}

} // namespace
} // namespace heist::testing
