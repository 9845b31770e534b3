// SpyDart's rules on a bare corridor: steering, pulses, the two contacts and
// their timings, the slow motion and the skin.
#include "tests/minigames/SpyDart/SpyDartRig.h"

#include "engine/math/Mathf.h"

namespace heist::testing {
namespace {

using SpyDart = SpyDartRig;
using engine::HapticPattern;

// Checks that drags add up on a target that is itself clamped, so overshoot is lost rather than
// stored, and that the roll follows this clamped value instead of the raw drag.
TEST_F(SpyDart, SteeringStaysInItsBoxAndRollsWithTheClampedX) {
    Start();
    auto* steer = Controller()->_sideMovementTransform.Get();
    struct Step {
        float Dx, Dy;
        float X, Y; // the steering target after it (0.05 local units a pixel, held in [-1, 1])
    };
    // The steps run one after another on the same target. In x: 4 px gives 0.2, 30 px would reach
    // 1.7 and stops at 1, -100 px stops at -1, and 10 px then gives -1 + 0.5 = -0.5. Had the
    // overshoot been kept, the last value would differ.
    const Step steps[] = {
        {4, 2, 0.2f, 0.1f}, {30, 0, 1.0f, 0.1f}, {-100, -100, -1.0f, -1.0f}, {10, 40, -0.5f, 1.0f}};
    for (const Step& s : steps) {
        Drag(s.Dx, s.Dy);
        EXPECT_NEAR(steer->LocalPosition().x, s.X, 1e-5f) << s.Dx << "," << s.Dy;
        EXPECT_NEAR(steer->LocalPosition().y, s.Y, 1e-5f) << s.Dx << "," << s.Dy;
        // A left roll may be read back as 340 rather than -20, so it is taken as a signed
        // difference from zero before it is compared.
        float roll = engine::Mathf::DeltaAngle(0.0f, Flight()->LocalEulerAngles().z);
        EXPECT_NEAR(roll, s.X * 20.0f, 1e-3f) << "the roll follows the clamped x, at most 20 degrees";
    }
}

TEST_F(SpyDart, AHeldFingerPulsesMediumAndSoftInTurnUntilAContactStopsThem) {
    Start();
    // Without steering the flight ends at the obstacle, and that contact would cut the pulses
    // short.
    SteerUp();
    Input()->OnSelected.Raise();
    SecondsFreeingTheLock(0.5);
    auto presets = Presets();
    // Guards the indexing below; a shorter record stops the test here.
    ASSERT_GE(presets.size(), 5u);
    EXPECT_EQ(presets[0], HapticPattern::HeavyImpact) << "the press";
    for (size_t i = 1; i < presets.size(); ++i)
        EXPECT_EQ(presets[i], i % 2 ? HapticPattern::MediumImpact : HapticPattern::SoftImpact) << i;
    // Every 0.1 s: 0.5 s of holding gives four or five pulses after the press.
    EXPECT_GE(presets.size(), 5u);
    EXPECT_LE(presets.size(), 6u);
    EXPECT_FLOAT_EQ(Controller()->VibrationSpeed(), 0.1f);

    Input()->OnReleased.Raise();
    EXPECT_EQ(Presets().back(), HapticPattern::SoftImpact) << "the release";
    // Dropping the recorded press, pulses and release lets the next check see new pulses alone.
    engine::Haptics::ClearRecorded();
    SecondsFreeingTheLock(0.5);
    EXPECT_TRUE(Presets().empty()) << "no pulses without a finger";

    // The record is not cleared again after this, so the last empty check covers the stop itself
    // as well as the press that follows it.
    Controller()->Dispose();
    EXPECT_FLOAT_EQ(Controller()->VibrationSpeed(), 0.3f) << "after a stop the period is 0.3 s";
    EXPECT_FLOAT_EQ(Controller()->Speed(), 0.0f);
    Input()->OnSelected.Raise();
    SecondsFreeingTheLock(0.5);
    EXPECT_TRUE(Presets().empty()) << "a stopped boomerang hears no press";
}

TEST_F(SpyDart, AnObstacleBlowsTheBoomerangUpAndTheFailComesAfterTwoThirdsOfASecond) {
    Start();
    ASSERT_TRUE(StepUntil([&] { return Boomerang()->HasHit(); }, 5.0))
        << "unsteered, it flies into the obstacle";
    // Taken on the first step that reports the hit, which is why the delay below is allowed to be
    // one step off.
    double hitAt = Now();
    EXPECT_TRUE(Boomerang()->_particle->ActiveSelf()) << "the explosion";
    EXPECT_FALSE(Boomerang()->_mesh->ActiveSelf());
    EXPECT_EQ(Controller()->Speed(), 0.0f) << "the flight stops";
    EXPECT_FALSE(Controller()->IsSteering());
    EXPECT_EQ(Presets().back(), HapticPattern::Failure);
    float stoppedAt = Flight()->Position().z;
    // Still inside the 0.65 s delay, with 0.25 s to go, so the result must be pending.
    Seconds(0.4);
    EXPECT_FALSE(FinishedWith.has_value());
    // Alone under the harness no popup offers the second chance: the play ends lost.
    ASSERT_TRUE(StepUntil([&] { return FinishedWith.has_value(); }, 1.0));
    EXPECT_EQ(FinishedWith, std::optional<bool>(false));
    EXPECT_NEAR(FinishedAt - hitAt, 0.65, Dt + 1e-6);
    EXPECT_FLOAT_EQ(Flight()->Position().z, stoppedAt);

    // The first contact wins: the goal afterwards changes nothing.
    Flight()->SetPosition({0, 0, SpyDartRigGoalZ});
    // Long enough for a goal sequence to show itself: 1 s at full speed and 0.5 s of game time at
    // 0.3 need about 2.67 s of stepping before the stab would pay.
    Seconds(3.0);
    EXPECT_TRUE(Scores.empty());
    EXPECT_FALSE(Boomerang()->_externalParticle->ActiveSelf());
}

TEST_F(SpyDart, TheGoalStabsInSlowMotionThenPaysAndFinishesTwoAndAHalfSecondsLater) {
    Start();
    SteerUp();
    ASSERT_TRUE(StepUntil([&] { return Boomerang()->HasHit(); }, 5.0));
    // HasHit is true for either contact, so only the position past the obstacle tells that this
    // one was the goal.
    ASSERT_GT(Flight()->Position().z, SpyDartRigObstacleZ) << "steered over the obstacle into the goal";
    double contactAt = Now();
    auto* camera = Game()->_cameraController.Get();
    EXPECT_EQ(camera->FollowOffset, SD::BoomerangCameraController::ZoomInOffset) << "the camera zooms in";
    ASSERT_TRUE(StepUntil([&] { return engine::Time::TimeScale() < 1.0f; }, 2.0));
    // The slow motion starts 1 s after the contact and covers the last 0.5 s of game time before
    // the stab at 1.5 s.
    EXPECT_NEAR(Now() - contactAt, 1.0, Dt + 1e-6);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);
    ASSERT_TRUE(StepUntil([&] { return !Scores.empty(); }, 5.0));
    double stabAt = Now();
    EXPECT_NEAR(stabAt - contactAt, 1.5, Dt + 1e-6) << "the stab lands 1.5 s of game time after the contact";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "full speed again for the finish";
    // Compares the whole list, so a second payment in the same step would fail as well.
    EXPECT_EQ(Scores, std::vector<int>{SD::SpyDartMinigameManager::WinScore});
    EXPECT_TRUE(Boomerang()->_externalParticle->ActiveSelf());
    EXPECT_EQ(Game()->_button->Material()->Color(), SD::SpyDartMinigameManager::PressedButtonColor);
    EXPECT_FALSE(camera->Enabled()) << "the camera holds the close-up";
    EXPECT_TRUE(Game()->_animator->Enabled());
    EXPECT_TRUE(Game()->_thiefAnimator->Enabled());
    EXPECT_FALSE(Controller()->Enabled());
    ASSERT_TRUE(StepUntil([&] { return FinishedWith.has_value(); }, 3.0));
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
    EXPECT_NEAR(FinishedAt - stabAt, 2.5, Dt + 1e-6);
    EXPECT_EQ(Scores.size(), 1u) << "Score is empty and nothing else pays";
}

// The time scale is global, so a play dropped halfway through its slow motion has to restore it,
// both when it is only deactivated and when its object is destroyed straight after.
TEST_F(SpyDart, ATeardownInsideTheSlowMotionGivesTheTimeScaleBack) {
    struct Case {
        const char* Name;
        bool Destroy;
    };
    for (const Case c : {Case{"deactivated", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.Name);
        // The framework also calls SetUp before the test and TearDown after it, so both run twice
        // in a row around this loop and have to bear that.
        SetUp();
        Start();
        SteerUp();
        ASSERT_TRUE(StepUntil([&] { return Boomerang()->HasHit(); }, 5.0));
        // 1.2 s into the goal sequence: the 0.3 has held for 0.2 s of game time.
        ASSERT_TRUE(StepUntil([&] { return Boomerang()->IsSlowMotionInForce(); }, 2.0));
        // Stepping is counted in unscaled seconds: at a scale of 0.3, 0.2 s of game time takes
        // about 0.667 s of steps.
        Seconds(0.2 / 0.3);
        ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.3f);
        engine::GameObject* root = Game()->GetGameObject();
        Game()->DeActivateMiniGame();
        if (c.Destroy) engine::Object::Destroy(root);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        // The dropped sequence had 0.3 s left to the stab and 2.5 s more to the finish, 2.8 s in
        // all, so 3 s would reveal a step still running.
        Seconds(3.0);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "no step of the dropped play sets it again";
        EXPECT_TRUE(Scores.empty());
        TearDown();
    }
}

// The teardown may undo only its own 0.3. Here someone else has since set the scale to 0, and
// putting 1 back would unpause the game under the popup.
TEST_F(SpyDart, ATeardownLeavesAPauseAPopupHoldsAlone) {
    Start();
    SteerUp();
    ASSERT_TRUE(StepUntil([&] { return Boomerang()->IsSlowMotionInForce(); }, 6.0));
    engine::Time::SetTimeScale(0.0f); // a popup paused the game
    Game()->DeActivateMiniGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(SpyDart, TheSkinShownIsTheSelectedItemsWithoutAManagerTheDefault) {
    Start(false);
    Game()->HandleRewardedObject();
    // Both objects are checked because exactly one of the two skins may be visible.
    EXPECT_TRUE(Controller()->_defaultBoomerang->ActiveSelf());
    EXPECT_FALSE(Controller()->_rewardedBoomerang->ActiveSelf());
}

TEST_F(SpyDart, DragsBeforeTheSteeringStartsMoveNothing) {
    Start(false);
    Drag(10, 10);
    // Compared without a tolerance: an ignored drag must leave nothing behind, not even a small
    // offset that would show up once the steering starts.
    EXPECT_EQ(Controller()->_sideMovementTransform->LocalPosition(), engine::Vector3::Zero());
    Seconds(1.0);
    EXPECT_EQ(Flight()->Position(), engine::Vector3::Zero()) << "no flight before the intro's event";
}

} // namespace
} // namespace heist::testing
