// The scanner's ray: which object it takes and lets go, the ring it fills,
// and what a lifted finger or a ray into nothing leaves alone.
#include "tests/minigames/Xrayrob/XrayrobRig.h"

namespace heist::testing {
namespace {

using Decision = Xrayrob_DeviceDetector::RayDecision;

TEST(XrayrobRayDecision, OnlyTheObjectLayerTakesAndOnlyAnotherLayerLetsGo) {
    struct Case {
        const char* name;
        bool hit;
        int layer;
        bool inVision;
        Decision expected;
    };
    // Taking needs a hit on the object layer with nothing held, and losing needs a hit on a
    // different layer with something held. The other rows keep the state, including a second
    // object met while one is held and a ray that hits nothing.
    const Case cases[] = {
        {"object, none in vision", true, Xrayrob_Object::ObjectLayer, false, Decision::TakeObject},
        {"object while one is in vision", true, Xrayrob_Object::ObjectLayer, true, Decision::Keep},
        {"another layer while one is in vision", true, 0, true, Decision::LoseObject},
        {"another layer, none in vision", true, 3, false, Decision::Keep},
        {"nothing while one is in vision", false, -1, true, Decision::Keep},
        {"nothing, none in vision", false, -1, false, Decision::Keep},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Xrayrob_DeviceDetector::Decide(c.hit, c.layer, c.inVision), c.expected) << c.name;
}

using XrayrobRay = XrayrobRig;

TEST_F(XrayrobRay, TheRayTakesTheObjectItMeetsAndFillsTheRingInTwoSeconds) {
    Start();
    Press();
    AimAt(Objects[2]);
    EXPECT_EQ(Detector()->CurrentObject(), Objects[2]);
    EXPECT_TRUE(Detector()->ItemInVision());
    EXPECT_TRUE(Objects[2]->ProgressStarted());
    EXPECT_EQ(Haptics(engine::HapticPattern::RigidImpact), 1);
    // Half of the two seconds, so about half the ring. The tolerance covers the frame that AimAt
    // has already run.
    H->Seconds(1.0);
    EXPECT_NEAR(Ring()->FillAmount(), 0.5f, 0.03f);
    H->Seconds(1.1);
    EXPECT_FLOAT_EQ(Ring()->FillAmount(), 1.0f);
}

TEST_F(XrayrobRay, TheRingTurnsGreenOnlyAboveNinetyFivePercent) {
    Start();
    Press();
    AimAt(Objects[2]);
    // Stops at the first frame at or above 0.93, so the check sees the ring just short of the 0.95
    // limit and not far below it.
    H->StepUntil([&] { return Ring()->FillAmount() >= 0.93f; }, 3.0);
    EXPECT_LE(Ring()->FillAmount(), 0.95f);
    EXPECT_EQ(Ring()->Color, Orange) << "the ring keeps its authored colour up to 0.95";
    H->StepUntil([&] { return Ring()->FillAmount() > 0.96f; }, 3.0);
    // One more frame lets the colour catch up with the fill that ended the wait.
    H->Frame();
    EXPECT_EQ(Ring()->Color, Xrayrob_DeviceDetector::Green);
}

TEST_F(XrayrobRay, LeavingForTheWallStopsTheTheftAndEmptiesTheRingFast) {
    Start();
    Press();
    AimAt(Objects[2]);
    // Fills about half the ring, so there is something to empty.
    H->Seconds(1.0);
    AimAtWall();
    EXPECT_FALSE(Detector()->ItemInVision());
    EXPECT_FALSE(Objects[2]->ProgressStarted());
    EXPECT_EQ(Haptics(engine::HapticPattern::SoftImpact), 1);
    // The half that took a second to fill must be gone in 0.12 s.
    H->Seconds(0.12);
    EXPECT_FLOAT_EQ(Ring()->FillAmount(), 0.0f);
}

TEST_F(XrayrobRay, ALiftedFingerFreezesTheRayButNotTheTheft) {
    Start();
    Press();
    AimAt(Objects[2]);
    // The ray goes off, but the object in vision and its theft stay. The ring passes one half
    // afterwards, and the clip's end still counts the theft with the finger up.
    Lift();
    EXPECT_FALSE(Detector()->RayEnabled());
    AimAtWall(); // the ray is off: the wall changes nothing
    EXPECT_TRUE(Detector()->ItemInVision());
    EXPECT_TRUE(Objects[2]->ProgressStarted());
    H->Seconds(1.0);
    EXPECT_GT(Ring()->FillAmount(), 0.5f);
    ClipEnds(Objects[2]);
    EXPECT_TRUE(Objects[2]->IsStolen());
    EXPECT_EQ(Gameplay()->CurrentScore(), 1);
}

TEST_F(XrayrobRay, ARayIntoNothingKeepsTheObjectInVision) {
    Start();
    Press();
    AimAt(Objects[2]);
    // The wall is 40 high around y 0 and so ends at 20; a line towards y 200 passes far above it.
    // With no hit there is no other layer to let the object go, unlike in AimAtWall.
    Aim({0, 200, 5}); // past the wall's top: nothing within reach
    EXPECT_FALSE(Detector()->Vision().has_value());
    EXPECT_TRUE(Detector()->ItemInVision());
    EXPECT_TRUE(Objects[2]->ProgressStarted());
}

TEST_F(XrayrobRay, SweepingStraightOntoANeighbourKeepsTheFirstObject) {
    Start();
    Press();
    AimAt(Objects[0]);
    // A and B are one unit wide at x -0.5 and 0.5 and share the edge at x 0. The ray meets the
    // object layer with A already held, so A is kept.
    AimAt(Objects[1]); // A and B touch: no other layer between them
    EXPECT_EQ(Detector()->CurrentObject(), Objects[0]);
    EXPECT_FALSE(Objects[1]->ProgressStarted());
    // Touching the wall releases A, and only then can the next aim take B.
    AimAtWall();
    AimAt(Objects[1]);
    EXPECT_EQ(Detector()->CurrentObject(), Objects[1]);
    EXPECT_TRUE(Objects[1]->ProgressStarted());
    EXPECT_FALSE(Objects[0]->ProgressStarted());
}

TEST_F(XrayrobRay, AStolenObjectRefillsTheRingButStartsNothing) {
    Start();
    Press();
    Steal(Objects[2]);
    ASSERT_TRUE(Objects[2]->IsStolen());
    AimAtWall();
    H->Seconds(0.3); // past the last haptic's hold
    // Counted here because the theft above has already played this pattern; the check is for
    // exactly one more.
    int rigid = Haptics(engine::HapticPattern::RigidImpact);
    // A stolen object can still come into vision, with its haptic and a filling ring, but the
    // score at the end must remain 1.
    AimAt(Objects[2]);
    EXPECT_EQ(Haptics(engine::HapticPattern::RigidImpact), rigid + 1);
    EXPECT_EQ(Detector()->CurrentObject(), Objects[2]);
    H->Seconds(1.0);
    EXPECT_GT(Ring()->FillAmount(), 0.4f);
    AimAtWall();
    H->Seconds(0.2);
    EXPECT_FLOAT_EQ(Ring()->FillAmount(), 0.0f);
    EXPECT_EQ(Gameplay()->CurrentScore(), 1) << "only the first theft counts";
}

TEST_F(XrayrobRay, NothingHappensUntilTheFingerIsDown) {
    Start();
    AimAt(Objects[2]);
    EXPECT_FALSE(Detector()->ItemInVision());
    EXPECT_FALSE(Objects[2]->ProgressStarted());
    // The scanner is still where AimAt put it, so switching the ray on is enough for the next
    // frame to take the object.
    Press();
    H->Frame();
    EXPECT_TRUE(Objects[2]->ProgressStarted());
}

} // namespace
} // namespace heist::testing
