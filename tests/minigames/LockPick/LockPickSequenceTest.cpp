// The pin sequence of both locks, one suite run for each variant: the pick's
// approach and the pin's delayed reset, the hand-over from pin to pin, the
// exit, the score and the finish, and the template faults it survives.
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "tests/minigames/LockPick/LockPickRig.h"

#include <cmath>

namespace heist::testing {
namespace {

class LockPickSequence : public LockPickRigTest {
public:
    // Steps until the intro has started the picking; the time it did, from the start.
    double UntilStarted() {
        EXPECT_TRUE(StepUntil([&] { return Picking()->HasStarted(); }, 2.0))
            << "the intro starts the picking";
        // Recorded haptics carry unscaled times, so the moment of the start is kept on that clock
        // as well.
        _startedUnscaled = engine::Time::UnscaledTimeAsDouble();
        return Now();
    }
    // The pin after a drag of `pixels` from the pick's start, by the variant's own numbers.
    float PinAfter(float rest, float pixels) const {
        float s = 0.05f * pixels / (Window() ? 2.7f : 3.75f);
        return rest + (Window() ? -3.0f : 3.0f) * s;
    }
    double _startedUnscaled = 0;
};

// Counted from the start of the picking: the first leg ends at 0.15 s, the pin's reset begins at
// 0.25 s, the pick stands under the pin at 0.35 s and the pin follows at 0.75 s. The reset
// overlaps the second leg, so the pick is ready 0.4 s before the pin.
TEST_P(LockPickSequence, ThePickApproachesInTwoLegsAndThePinResetsATenthOfASecondAfterTheFirst) {
    RigPin pin;
    pin.Position = Window() ? 0.6f : -0.7f;
    Start(WithPins({pin}));
    double t0 = UntilStarted();
    const auto& v = Variant();
    EXPECT_FALSE(Pick()->IsEnabled());

    // A leg that never arrives gives -1 here, which is far from the expected 0.15 s and fails the
    // next check.
    double approached = TimeWhen([&] { return std::fabs(PickWorld(v.ApproachAxis) - v.ApproachTo) < 1e-4f; });
    EXPECT_NEAR(approached - t0, 0.15, 2.5 * Dt)
        << "first leg: world " << (Window() ? "z to -2.81" : "y to 2.1");
    EXPECT_FALSE(PinAt(0)->IsEnabled());

    double aligned = TimeWhen([&] { return PinAt(0)->IsEnabled(); });
    EXPECT_NEAR(aligned - t0, 0.35, 2.5 * Dt) << "second leg: 0.2 s under the pin";
    EXPECT_NEAR(PickWorld(v.AlignAxis), pin.Position, 1e-4f);
    EXPECT_TRUE(Pick()->IsEnabled());
    EXPECT_FALSE(Picking()->IsFollowing()) << "the pin is still springing back";

    // Takes presets of every pattern, so the first entry is the first preset played at all.
    auto heavy = TimesOf(engine::HapticOperation::PlayPreset);
    ASSERT_FALSE(heavy.empty());
    EXPECT_NEAR(heavy.front() - _startedUnscaled, 0.25, 2.5 * Dt) << "0.1 s after the first leg";
    EXPECT_EQ(Count(engine::HapticOperation::PlayPreset, engine::HapticPattern::HeavyImpact), 1);
    EXPECT_EQ(Count(engine::HapticOperation::PlayAdvanced), 1) << "the vibrator's pattern with it";

    double following = TimeWhen([&] { return Picking()->IsFollowing(); });
    EXPECT_NEAR(following - t0, 0.75, 2.5 * Dt) << "the 0.5 s elastic reset, then the pin follows";
    // The rig put the body 0.4 beyond its rest and the spring 10 above its scale, so both values
    // show that the reset ran to its end.
    EXPECT_NEAR(LP::AxisOf(Body(0)->LocalPosition(), v.PinAxis), pin.Rest, 1e-3f);
    EXPECT_NEAR(SpringScale(0), pin.RestScale, 1e-2f);
}

TEST_P(LockPickSequence, TheSecondApproachStartsTheMomentTheFirstPinIsSetAndTheFinishWaitsForTheLast) {
    RigPin first, second;
    first.Position = -0.8f;
    second.Position = 0.8f;
    first.Sweet = PinAfter(first.Rest, 6);
    // Further along than the first sweet point: the pick keeps its six pixels when it moves on,
    // and an equal value would set this pin without another drag.
    second.Sweet = PinAfter(second.Rest, 10);
    Start(WithPins({first, second}));
    UntilStarted();
    ASSERT_TRUE(UntilFollowing(0));
    Press();
    Drag(6);
    ASSERT_TRUE(StepUntil([&] { return PinAt(0)->IsFinished(); }, 1.0));
    EXPECT_EQ(Picking()->Index(), 1);
    EXPECT_FALSE(Pick()->IsEnabled()) << "the pick takes no drags while it moves on";
    EXPECT_FALSE(Picking()->IsFollowing());
    EXPECT_EQ(Count(engine::HapticOperation::PlayPreset, engine::HapticPattern::Success), 1);
    EXPECT_TRUE(_scores.empty());
    float from = PickWorld(Variant().AlignAxis);
    ASSERT_TRUE(UntilFollowing(1));
    EXPECT_NE(PickWorld(Variant().AlignAxis), from);
    EXPECT_NEAR(PickWorld(Variant().AlignAxis), second.Position, 1e-4f);
    EXPECT_TRUE(_scores.empty()) << "nothing is paid before the last pin";

    // The finger was never lifted, so these 4 pixels add to the earlier 6 and reach the 10 the
    // second sweet point was computed for.
    Drag(4);
    ASSERT_TRUE(StepUntil([&] { return PinAt(1)->IsFinished(); }, 1.0));
    double set = Now();
    Lift();
    ASSERT_TRUE(StepUntil([&] { return !_scores.empty(); }, 2.0));
    // The score's time is engine time while the other is counted from the start, so _start is
    // taken off first.
    EXPECT_NEAR(_scoredAt - _start - set, 0.5, 2.5 * Dt) << "the score comes after the 0.5 s exit";
    EXPECT_NEAR(PickWorld(Variant().ExitAxis), Variant().ExitTo, 1e-4f);
    EXPECT_FALSE(Pick()->GetGameObject()->ActiveSelf()) << "the pick is put away";
    EXPECT_FALSE(_finished.has_value());
}

TEST_P(LockPickSequence, ScoresAndFinishesAsWonAfterTheVariantsDelay) {
    // The delay runs from the score to the finish and does not include the exit before the score.
    struct Expected {
        int Score;
        double Delay;
    } want = Window() ? Expected{180, 2.3} : Expected{90, 3.2};
    RigPin pin;
    pin.Sweet = PinAfter(pin.Rest, 6);
    Start(WithPins({pin}));
    UntilStarted();
    ASSERT_TRUE(UntilFollowing());
    Press();
    Drag(6);
    // The finger may go at once: the pick stays where it was dragged, and the hold runs on without
    // a touch.
    Lift();
    ASSERT_TRUE(StepUntil([&] { return !_scores.empty(); }, 2.0));
    // Compares the whole list, so a second payment fails as well as a wrong amount.
    EXPECT_EQ(_scores, std::vector<int>{want.Score});
    double scored = _scoredAt;
    ASSERT_TRUE(StepUntil([&] { return _finished.has_value(); }, 5.0));
    EXPECT_TRUE(*_finished);
    EXPECT_NEAR(_finishedAt - scored, want.Delay, 2.5 * Dt);
    EXPECT_TRUE(Game()->IsFinished());
}

TEST_P(LockPickSequence, AnEmptyPinListGoesStraightToTheExitAndTheFinish) {
    Start(WithPins({}));
    double t0 = UntilStarted();
    ASSERT_TRUE(StepUntil([&] { return !_scores.empty(); }, 2.0));
    // Just the 0.5 s exit: with no pin to go to, neither approach leg adds any time.
    EXPECT_NEAR(_scoredAt - _start - t0, 0.5, 2.5 * Dt);
    ASSERT_TRUE(StepUntil([&] { return _finished.has_value(); }, 5.0));
    EXPECT_TRUE(*_finished);
}

TEST_P(LockPickSequence, APinPositionListShorterThanThePinsIsReportedAndTheLastPositionServes) {
    // Set up before Start so that the error logged when the picking starts is caught.
    engine::LogCapture logs;
    RigPin first, second;
    first.Position = -0.5f;
    second.Position = 0.9f;
    first.Sweet = PinAfter(first.Rest, 6);
    // The same six pixels as the first pin, so the pick already stands right when it gets there
    // and the level ends without another drag.
    second.Sweet = PinAfter(second.Rest, 6);
    RigConfig config = WithPins({first, second});
    config.PinPositions = std::vector<float>{-0.5f};
    Start(config);
    UntilStarted();
    EXPECT_TRUE(logs.Contains("PinPositions has 1 entries for 2 pins", engine::LogLevel::Error));
    ASSERT_TRUE(UntilFollowing(0));
    Press();
    Drag(6);
    ASSERT_TRUE(UntilFollowing(1));
    // The second pin's column stands at 0.9, so -0.5 can only come from the list's single entry.
    EXPECT_NEAR(PickWorld(Variant().AlignAxis), -0.5f, 1e-4f);
    // After the second pin starts to follow, the hold, the exit and the longer delay take about
    // 0.25 + 0.5 + 3.2 = 3.95 s, well inside the limit.
    ASSERT_TRUE(StepUntil([&] { return _finished.has_value(); }, 6.0)) << "the level still ends";
}

TEST_P(LockPickSequence, ASecondStartIsIgnoredSoEachSetPinMovesThePickOnByOne) {
    engine::LogCapture logs;
    RigPin first, second;
    first.Position = -0.5f;
    second.Position = 0.5f;
    first.Sweet = PinAfter(first.Rest, 6);
    // Twelve pixels keep the second pin from being set by the six the pick still has, so the index
    // stays at 1 for the checks below.
    second.Sweet = PinAfter(second.Rest, 12);
    Start(WithPins({first, second}));
    UntilStarted();
    Picking()->StartLockPicking(); // an intro clip that fires twice
    EXPECT_TRUE(logs.Contains("the lock picking has already started", engine::LogLevel::Warning));
    ASSERT_TRUE(UntilFollowing(0));
    Press();
    Drag(6);
    ASSERT_TRUE(StepUntil([&] { return PinAt(0)->IsFinished(); }, 1.0));
    EXPECT_EQ(Picking()->Index(), 1) << "the second pin is next, not skipped";
    ASSERT_TRUE(UntilFollowing(1));
}

TEST_P(LockPickSequence, DeactivationStopsEveryHaptic) {
    Start(RigConfig{});
    UntilStarted();
    // Drops what the intro and the approach have recorded, so the count covers the deactivation
    // alone.
    engine::Haptics::ClearRecorded();
    Game()->DeActivateMiniGame();
    EXPECT_EQ(Count(engine::HapticOperation::StopAll), 1);
}

INSTANTIATE_TEST_SUITE_P(BothLocks, LockPickSequence, ::testing::Bool(), VariantName);

} // namespace
} // namespace heist::testing
