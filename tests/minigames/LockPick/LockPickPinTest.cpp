// A pin and the pick under it, for both locks: the follow formulas, the
// quarter-second hold, the haptic rhythm, the colour, the pick's travel
// limits, and (pin-tumbler only) the tilt read back from 0 to 360 degrees.
#include "engine/time/Time.h"
#include "tests/minigames/LockPick/LockPickRig.h"

#include <cmath>

namespace heist::testing {
namespace {

// LockPickTilt and WindowPick derive from this fixture to run with one variant only, so a helper
// changed here changes those suites too.
class LockPickPin : public LockPickRigTest {
public:
    float PinNow(int i = 0) const { return PinAt(i)->PinCoordinate(); }
    // The pin after a drag of `pixels` from the pick's start, by the variant's own numbers.
    float PinAfter(float rest, float pixels) const {
        // One pixel moves the pick by 0.05, and s is that travel over the variant's own length.
        // Six pixels from rest 1 give 0.3 / 3.75 = 0.08 and a pin at 1.24 on the pin-tumbler lock,
        // or 0.3 / 2.7 = 0.111 and 0.667 on the window. Nothing is clamped here, so the result
        // holds only for drags inside the pick's travel limits.
        float s = 0.05f * pixels / (Window() ? 2.7f : 3.75f);
        return rest + (Window() ? -3.0f : 3.0f) * s;
    }
    void StartFollowing(RigPin pin) {
        Start(WithPins({pin}));
        // A failed ASSERT leaves only this helper, so the calling test still runs on after it.
        ASSERT_TRUE(UntilFollowing());
    }
};

TEST_P(LockPickPin, ThePinAndItsSpringFollowThePickByTheVariantsFormulas) {
    // Drag (pixels along the variant's axis) -> s, pin and spring z scale for rest 1 and scale 50.
    struct Case {
        float Pixels;
        float Pin;
        float Spring;
    };
    // Spring values follow 50 - 275 x s: six pixels on the pin-tumbler lock give 50 - 275 x 0.08 =
    // 28. The 200-pixel rows use the travel limit instead, where s is 1 / 3.75 or 1 / 2.7.
    const Case lock[] = {{6, 1.24f, 28.0f}, {-5, 0.8f, 68.3333f}, {200, 1.8f, -23.3333f}};
    const Case window[] = {
        {6, 0.666667f, 19.4444f}, {-9, 1.5f, 95.8333f}, {200, 1.0f - 3.0f / 2.7f, 50 - 275.0f / 2.7f}};
    RigPin pin;
    pin.Sweet = 9; // never set
    StartFollowing(pin);
    Press();
    float total = 0;
    // Both tables need the same number of rows, because the conditional yields an array to loop
    // over only when the two array types match.
    for (const Case& c : Window() ? window : lock) {
        SCOPED_TRACE(c.Pixels);
        // The table counts pixels from the pick's start while Drag is relative, so on the
        // pin-tumbler lock the moves are 6, then -11, then 205.
        Drag(c.Pixels - total);
        total = c.Pixels;
        EXPECT_NEAR(PinNow(), c.Pin, 1e-3f);
        EXPECT_NEAR(SpringScale(0), c.Spring, 2e-2f);
    }
    EXPECT_NEAR(Pick()->PickCoordinate(), Window() ? -1.0f : 1.0f, 1e-5f)
        << "the pick stops at its travel limit";
}

TEST_P(LockPickPin, HoldingThePinInItsBandForAQuarterSecondSetsItAndLeavingTheBandStartsAgain) {
    RigPin pin;
    // The sweet point is placed exactly where a six-pixel drag brings the pin: 1.24 on the
    // pin-tumbler lock, 0.667 on the window.
    pin.Sweet = PinAfter(pin.Rest, 6);
    StartFollowing(pin);
    Press();
    Drag(6);
    Seconds(0.2);
    EXPECT_FALSE(PinAt(0)->IsFinished());
    EXPECT_GT(PinAt(0)->HeldSeconds(), 0.15f);
    Drag(2); // out of the band for a frame
    EXPECT_EQ(PinAt(0)->HeldSeconds(), 0.0f) << "leaving the band resets the hold";
    Drag(-2);
    // Taken after the frame that brought the pin back, which may already count towards the hold;
    // the tolerance of 2.5 frames covers that.
    double back = Now();
    // Let go, so the rhythm's transients (which hold the facade's lock) leave room for Success.
    Lift();
    ASSERT_TRUE(StepUntil([&] { return PinAt(0)->IsFinished(); }, 1.0));
    EXPECT_NEAR(Now() - back, 0.25, 2.5 * Dt) << "the whole quarter second again";
    EXPECT_FALSE(PinAt(0)->IsEnabled());
    EXPECT_EQ(Count(engine::HapticOperation::PlayPreset, engine::HapticPattern::Success), 1);
    auto* lockBody = PinAt(0)->_lockParent.Get();
    // The rig creates Top under the pin's body, so finding it under the lock body proves that
    // setting the pin moved it there.
    EXPECT_EQ(PinAt(0)->Top->GetTransform()->Parent(), lockBody) << "the top part stays with the lock";
    if (Window()) {
        EXPECT_EQ(PinAt(0)->GetTransform()->Parent(), lockBody->Parent()) << "the window pin leaves its row";
    } else {
        EXPECT_EQ(PinAt(0)->GetTransform()->Parent(), lockBody);
    }
}

TEST_P(LockPickPin, PassingThroughTheBandWithoutStayingDoesNotSetThePin) {
    RigPin pin;
    pin.Sweet = PinAfter(pin.Rest, 6);
    StartFollowing(pin);
    Press();
    for (int i = 0; i < 12; ++i)
        Drag(1);
    for (int i = 0; i < 12; ++i)
        Drag(-1);
    // Longer than the quarter second, so a hold left running by either pass through the band would
    // set the pin here.
    Seconds(0.3);
    EXPECT_FALSE(PinAt(0)->IsFinished());
    EXPECT_EQ(Picking()->Index(), 0);
}

TEST_P(LockPickPin, HapticPulsesPlayOnlyWhileThePickIsHeldAtTheVariantsInterval) {
    RigPin pin;
    // d = 0.5 on the lock, 0.05 on the window: a pulse every 0.5 s on both.
    pin.Sweet = pin.Rest + (Window() ? 0.05f : 0.5f);
    StartFollowing(pin);
    Seconds(1.0);
    EXPECT_EQ(Count(engine::HapticOperation::PlayTransient), 0) << "no finger, no rhythm";
    Press();
    // Pulses at about 0.5, 1.0, 1.5 and 2.0 s fit in this span; one more at the press itself would
    // make five.
    Seconds(2.05);
    auto pulses = TimesOf(engine::HapticOperation::PlayTransient);
    ASSERT_EQ(pulses.size(), 4u);
    for (size_t i = 1; i < pulses.size(); ++i)
        EXPECT_NEAR(pulses[i] - pulses[i - 1], 0.5, 1.5 * Dt);
    for (auto& call : engine::Haptics::Recorded())
        if (call.Operation == engine::HapticOperation::PlayTransient) {
            EXPECT_EQ(call.Intensity, 1.0f);
            EXPECT_EQ(call.Sharpness, 1.0f);
        }
    Lift();
    engine::Haptics::ClearRecorded();
    Seconds(1.0);
    EXPECT_EQ(Count(engine::HapticOperation::PlayTransient), 0) << "the rhythm stops with the finger";
}

TEST_P(LockPickPin, ThePickPlaysHeavyImpactWhenTakenAndSoftImpactWhenLetGo) {
    StartFollowing(RigPin{});
    // The approach plays a HeavyImpact of its own, which would otherwise be counted with the one
    // for taking the pick.
    engine::Haptics::ClearRecorded();
    Press();
    EXPECT_TRUE(Pick()->OnSelected);
    EXPECT_EQ(Count(engine::HapticOperation::PlayPreset, engine::HapticPattern::HeavyImpact), 1);
    Seconds(0.3);
    Lift();
    EXPECT_FALSE(Pick()->OnSelected);
    EXPECT_EQ(Count(engine::HapticOperation::PlayPreset, engine::HapticPattern::SoftImpact), 1);
}

TEST_P(LockPickPin, ThePinsGreenTellsHowNearItIsToItsSweetPoint) {
    RigPin pin;
    // At this distance the window's green falls to -0.3, so the check below also shows that the
    // value is not cut off at zero.
    pin.Sweet = pin.Rest + 0.1f;
    Start(WithPins({pin}));
    ASSERT_TRUE(UntilFollowing());
    Frame();
    engine::Color c = PinAt(0)->_meshRenderer->Material()->Color();
    // Lock: 1 - 0.1 / 0.35 with alpha 1; window: 0.7 - 10 x 0.1, its own alpha.
    EXPECT_NEAR(c.g, Window() ? -0.3f : 0.714286f, 1e-4f);
    EXPECT_NEAR(c.a, Window() ? 0.5f : 1.0f, 1e-6f);
    // Red and blue are still those of the rig's material; only its green of 0.2 has been replaced.
    EXPECT_NEAR(c.r, 0.3f, 1e-6f);
    EXPECT_NEAR(c.b, 0.6f, 1e-6f);
}

TEST_P(LockPickPin, DragsBeforeThePickArrivesMoveNothing) {
    Start(RigConfig{});
    // Start has run a single frame, so the pick is still on its approach and disabled when the
    // finger lands.
    Press();
    Drag(10);
    EXPECT_EQ(Pick()->PickCoordinate(), 0.0f);
    EXPECT_EQ(ModelEuler(), engine::Vector3(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(BothLocks, LockPickPin, ::testing::Bool(), VariantName);

class LockPickTilt : public LockPickPin {};

TEST_P(LockPickTilt, ATiltWrittenBelowZeroReadsBackNear360AndTheNextDragSnapsItToTheMaximum) {
    RigPin pin;
    pin.Sweet = 9;
    StartFollowing(pin);
    Press();
    Drag(2); // x = 0 + 2 x 0.05 x -5 = -0.5
    engine::Vector3 e = ModelEuler();
    EXPECT_NEAR(e.x, 359.5f, 1e-3f) << "read back as the engine reports it";
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
    Drag(2); // 359.5 - 0.5, clamped to [-1, 1]
    EXPECT_NEAR(ModelEuler().x, 1.0f, 1e-3f) << "snapped to _xMaxRot";
    Drag(-4); // 1 + 1, clamped
    EXPECT_NEAR(ModelEuler().x, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PinTumbler, LockPickTilt, ::testing::Values(false), VariantName);

class WindowPick : public LockPickPin {};

TEST_P(WindowPick, TheWindowPickIsNeverTilted) {
    RigPin pin;
    pin.Sweet = 9;
    StartFollowing(pin);
    Press();
    Drag(-3);
    Drag(5);
    EXPECT_EQ(ModelEuler(), engine::Vector3(0, 0, 0));
    // The two drags add up to 2 pixels, and 2 x 0.05 gives 0.1 with the sign turned.
    EXPECT_NEAR(Pick()->PickCoordinate(), -0.1f, 1e-5f) << "z -= 0.05 x dx";
}

INSTANTIATE_TEST_SUITE_P(WindowLatch, WindowPick, ::testing::Values(true), VariantName);

} // namespace
} // namespace heist::testing
