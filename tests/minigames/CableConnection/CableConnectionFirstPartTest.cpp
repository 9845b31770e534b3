// The first part of each kind: the car's door-prying clip runs at speed 2
// while the finger moves and stops 0.1 s after the last movement or at
// once on a lift, until the door comes loose; the box's opening speed
// ramps 0.3 -> 1.2 on a press and 1.2 -> 0 on a lift over 0.5 s, until the
// box opens by itself.
#include "tests/minigames/CableConnection/CableConnectionRig.h"

namespace heist::testing {
namespace {

// Exercises the opening stage of both kinds of level by sending screen presses, drags and lifts
// and reading the animator's "Speed" parameter. Each fixture first brings its level to the point
// where the finger counts: the camera's start clip ends, then the opener's own entry clip ends, in
// that order, because the opener does not listen before its part begins. The tests then follow the
// speed over time and finish with the animation event after which the finger is ignored.
class CarFirstPart : public CableConnectionRig {
public:
    void SetUp() override {
        CableConnectionRig::SetUp();
        Start({false, 150, FourPairs()});
        RaiseCamera("StartFinished");
        Raise(Car()->_carAnimatorEventHandler.Get(), "CrowbarEnter");
        Frame();
    }
    float Speed() const { return Car()->_carAnimator->GetFloat("Speed"); }
};

TEST_F(CarFirstPart, DraggingRunsTheDoorAtTwoUntilATenthOfASecondAfterTheLastMove) {
    EXPECT_FLOAT_EQ(Speed(), 0.0f) << "no finger, no prying";
    ScreenPress();
    EXPECT_FLOAT_EQ(Speed(), 0.0f) << "a press alone does not pry";
    // Twenty frames outlast the 0.1 s limit, so the speed stays at 2 only because each drag starts
    // the wait afresh.
    for (int i = 0; i < 20; ++i) {
        ScreenDrag();
        Frame();
        ASSERT_FLOAT_EQ(Speed(), 2.0f) << "frame " << i;
    }
    // Two waits of 0.06 s fall on either side of the 0.1 s limit: the first ends inside it, the
    // second beyond it.
    Seconds(0.06);
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
    Seconds(0.06);
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    EXPECT_FLOAT_EQ(Car()->Speed(), 0.0f);
}

// No frame runs between these calls, so the speed has to change inside the input handlers
// themselves.
TEST_F(CarFirstPart, LiftingTheFingerStopsTheDoorAtOnceAndDraggingResumesIt) {
    ScreenPress();
    ScreenDrag();
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
    ScreenLift();
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
    ScreenPress();
    ScreenDrag();
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
}

TEST_F(CarFirstPart, OnceTheDoorIsLooseItRunsByItselfAndTheFingerNoLongerCounts) {
    ScreenPress();
    ScreenDrag();
    Raise(Car()->_carAnimatorEventHandler.Get(), "DoorOpened");
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
    // Well past 0.1 s: a stop timer left over from the drag would have set the speed to 0 by now.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Speed(), 2.0f) << "the timer of the last drag was dropped";
    ScreenLift();
    ScreenDrag();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Speed(), 2.0f);
}

class BoxFirstPart : public CableConnectionRig {
public:
    void SetUp() override {
        CableConnectionRig::SetUp();
        Start({true, 150, FourPairs()});
        RaiseCamera("StartFinished");
        Raise(Box()->_boxAnimatorEventHandler.Get(), "ScrewdriverEnterFinished");
        Frame();
    }
    float Speed() const { return Box()->_boxAnimator->GetFloat("Speed"); }
};

// Both ramps are linear over 0.5 s. Halfway up is 0.3 + 0.9 / 2 = 0.75 and halfway down is 1.2 / 2
// = 0.6; after 0.5 s the end value holds.
TEST_F(BoxFirstPart, PressingRampsTheOpeningUpAndLiftingRampsItDown) {
    struct Row {
        double At;
        float Speed;
    };
    ScreenPress();
    EXPECT_TRUE(Box()->IsVibrating());
    double t = 0;
    for (Row row : {Row{0.25, 0.75f}, Row{0.5, 1.2f}, Row{1.0, 1.2f}}) {
        // Row times count from the press or the lift, so only the part not yet waited is added:
        // 0.25, 0.25, then 0.5 s.
        Seconds(row.At - t);
        t = row.At;
        EXPECT_NEAR(Speed(), row.Speed, 0.05f) << "held " << row.At << " s";
    }
    ScreenLift();
    EXPECT_FALSE(Box()->IsVibrating());
    t = 0;
    for (Row row : {Row{0.25, 0.6f}, Row{0.5, 0.0f}, Row{1.0, 0.0f}}) {
        Seconds(row.At - t);
        t = row.At;
        EXPECT_NEAR(Speed(), row.Speed, 0.05f) << "lifted " << row.At << " s";
    }
}

TEST_F(BoxFirstPart, ALiftBeforeTheRampUpEndsRampsDownFromTheTopSpeed) {
    ScreenPress();
    Seconds(0.1);
    // After 0.1 s the ramp is at about 0.3 + 0.9 / 5 = 0.48, clearly below the 1.2 expected just
    // after the lift.
    EXPECT_LT(Speed(), 0.6f);
    ScreenLift();
    Frame();
    EXPECT_NEAR(Speed(), 1.2f, 0.05f) << "the ramp down starts at 1.2, not where the ramp up was";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Speed(), 0.0f);
}

// The event cuts the ramp short, sets the top speed at once and ends the vibration. Waiting 0.6 s
// after the lift covers a whole 0.5 s ramp down, which must not happen.
TEST_F(BoxFirstPart, OnceTheBoxOpensByItselfTheFingerNoLongerCounts) {
    ScreenPress();
    Seconds(0.1);
    Raise(Box()->_boxAnimatorEventHandler.Get(), "EndByYourself");
    EXPECT_FLOAT_EQ(Speed(), 1.2f);
    EXPECT_FALSE(Box()->IsVibrating());
    ScreenLift();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Speed(), 1.2f);
    ScreenPress();
    EXPECT_FALSE(Box()->IsVibrating());
    Raise(Box()->_boxAnimatorEventHandler.Get(), "BoxFullOpened");
    Frame();
    EXPECT_EQ(CameraState(), "Continue");
}

} // namespace
} // namespace heist::testing
