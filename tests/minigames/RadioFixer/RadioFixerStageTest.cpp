// The radio's two stages: the bar formulas, the level rule, the one-frame
// late stage checks, the hand change and the finish.
#include "engine/log/Log.h"
#include "tests/minigames/RadioFixer/RadioFixerRulesFixture.h"

namespace heist::testing {
namespace {

using SF::SpectrumBehaviour;

// The local x scale is the bar's filled length, so a parent that slides or scales does not change
// what is read.
float BarX(engine::SpriteRenderer* bar) {
    return bar->GetTransform()->LocalScale().x;
}

// The goal is 2 and counts as 100%. Below it the percentage is the value over 2; above it the
// excess is taken off again, so 3 shows 0%. The bar is 0.125 times that share, as with 1, which
// gives 50% and 0.0625. A value of -5 is first clamped to -2 and shows -100%.
TEST_F(SpectrumFixerRules, TheAmplitudeBarReadsItsPercentageAndGoesRedBelowZero) {
    struct Case {
        float Value;
        float Bar;
        const char* Text;
        bool Red;
    } cases[] = {
        {2.0f, 0.125f, "100%", false},
        {1.0f, 0.0625f, "50%", false},
        {3.0f, 0.0f, "0%", false},
        {-1.0f, -0.0625f, "-50%", true},
        // Clamped to [-2, 3].
        {-5.0f, -0.125f, "-100%", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TearDown();
        SetUp();
        Start(1);
        // With the radio off, the knob no longer writes its own value into the wave, so the one
        // set by hand survives the coming frame.
        Radio->SetEnabled(false);
        Player->SetSinY(c.Value);
        EXPECT_FLOAT_EQ(BarX(Bar1), c.Bar);
        EXPECT_EQ(Player->Percentage->Text, c.Text);
        // The length and the text change inside the call, but the colours are brought up to date
        // by the wave's next frame.
        Frame();
        EXPECT_EQ(Player->Percentage->Color, c.Red ? Player->NegativeColor : Player->PositiveColor);
        EXPECT_EQ(Bar1->Color, c.Red ? Player->NegativeColor : Player->PositiveColor);
    }
}

// Zero is stored, yet the display is not refreshed and still shows the 50% of the call before. The
// earlier value of 1 is there to make this visible, as a fresh bar would be empty anyway.
TEST_F(SpectrumFixerRules, AnAmplitudeOfExactlyZeroLeavesTheBarAsItWas) {
    Start(1);
    Radio->SetEnabled(false);
    Player->SetSinY(1.0f);
    Player->SetSinY(0.0f);
    EXPECT_EQ(Player->SinY, 0.0f);
    EXPECT_FLOAT_EQ(BarX(Bar1), 0.0625f);
    EXPECT_EQ(Player->Percentage->Text, "50%");
}

// Both setters store 2 minus the knob value. Spacing reads as the value over 1.5 with the fraction
// cut off, so 1.0 gives 66%. Noise reads as the value over 2, so 1.9 gives 95%. Once noise is
// negative, a quarter of the overshoot comes off 100%: -1 shows 75%, and -0.1 shows 97.5% cut to
// 97%.
TEST_F(SpectrumFixerRules, TheSpacingAndNoiseBarsReadTheirPercentages) {
    struct Case {
        int Level;
        float Value;
        float Result; // SinX or Noise after the call
        const char* Text;
    } cases[] = {
        {5, 1.4f, 0.6f, "93%"},
        {5, 1.0f, 1.0f, "66%"},
        // 1.5 or more throws the spacing back to 2 and leaves the bar.
        {5, 1.5f, 2.0f, "0%"},
        {5, 1.9f, 2.0f, "0%"},
        {0, 1.9f, 0.1f, "95%"},
        {0, 0.0f, 2.0f, "0%"},
        // Exactly 0 becomes -0.1.
        {0, 2.0f, -0.1f, "97%"},
        {0, 3.0f, -1.0f, "75%"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Level) + " " + std::to_string(c.Value));
        TearDown();
        SetUp();
        Start(c.Level);
        Radio->SetEnabled(false);
        // Level 0 has noise as its second stage and the other levels in the table have spacing, so
        // the level chooses which setter the row is about.
        if (c.Level == 0) {
            Player->SetNoise(c.Value);
            EXPECT_FLOAT_EQ(Player->Noise, c.Result);
        } else {
            Player->SetSinX(c.Value);
            EXPECT_FLOAT_EQ(Player->SinX, c.Result);
        }
        EXPECT_EQ(Player->Percentage->Text, c.Text);
    }
}

// A value of 1.5 resets the spacing to 2 without redrawing, so the bar keeps the length from the
// turn to 1.0 and no longer matches the stored spacing.
TEST_F(SpectrumFixerRules, SpacingThrownBackLeavesTheBarWhereTheLastGoodTurnPutIt) {
    Start(5);
    Radio->SetEnabled(false);
    Player->SetSinX(1.0f);
    float before = BarX(Bar1);
    Player->SetSinX(1.5f);
    EXPECT_EQ(Player->SinX, 2.0f);
    EXPECT_FLOAT_EQ(BarX(Bar1), before);
}

// Level 0 gives the noise stage with its own tolerance and error rate, while 1 and 5 give the same
// spacing stage. The target is the same component as the player's wave, so the test also makes
// sure that the level setup leaves its template values alone.
TEST_F(SpectrumFixerRules, TheLevelIndexPicksTheSecondStageAndTheTargetKeepsItsValues) {
    struct Case {
        int Level;
        float SinX, Noise, Tolerance, ErrorRate;
    } cases[] = {{0, 0.5f, 2.0f, 0.2f, 0.01f}, {5, 2.0f, 0.0f, 0.05f, 0.5f}, {1, 2.0f, 0.0f, 0.05f, 0.5f}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Level);
        TearDown();
        SetUp();
        Start(c.Level);
        EXPECT_EQ(Game->LevelIndex(), c.Level);
        EXPECT_EQ(Player->SinX, c.SinX);
        EXPECT_EQ(Player->Noise, c.Noise);
        EXPECT_EQ(Player->Tolerance, c.Tolerance);
        EXPECT_EQ(Player->ErrorRate, c.ErrorRate);
        EXPECT_EQ(Target->SinY, 2.0f);
        EXPECT_EQ(Target->SinX, 0.6f);
        EXPECT_EQ(Target->Noise, 0.1f);
        // The second stage is the rule's: a knob value of 1.9 is noise 0.1 or no spacing change.
        ASSERT_TRUE(Player->SpectrumFunction);
        Radio->SetEnabled(false);
        // One input tells the two stages apart. As noise, 1.9 becomes 0.1; as spacing it is over
        // the 1.5 limit and falls back to the 2 it already had.
        Player->SpectrumFunction(1.9f);
        if (c.Level == 0)
            EXPECT_FLOAT_EQ(Player->Noise, 0.1f);
        else
            EXPECT_EQ(Player->SinX, 2.0f);
    }
}

// 1600 pixels are 80 degrees of drag, and 80 / 40 is the goal amplitude of 2. The wave checks its
// value before the radio writes the new one in the same frame, which is where the extra frame
// comes from. Swapping their order would break the test.
TEST_F(SpectrumFixerRules, TheAmplitudeIsReachedOneFrameAfterTheKnobGetsThere) {
    Start(1);
    Frames(3);
    DragBy(1600);
    EXPECT_FLOAT_EQ(Radio->DeltaY(), 80.0f);
    Frame();
    EXPECT_FLOAT_EQ(Player->SinY, 2.0f);
    EXPECT_FALSE(Player->IsFirstStageDone()) << "this frame set the amplitude; the check sees it next frame";
    EXPECT_EQ(Player->Percentage->Text, "100%");
    Frame();
    EXPECT_TRUE(Player->IsFirstStageDone());
    EXPECT_TRUE(Radio->IsChangingHand());
    EXPECT_FALSE(Radio->IsEnabled());
    EXPECT_TRUE(Bar2->GetGameObject()->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Player->Bar_1.Get(), Bar2) << "the second bar takes the first one's place";
    EXPECT_EQ(BarX(Bar2), 0.0f);
    EXPECT_EQ(Player->Percentage->Text, "0%");
    // Gives the slide of the second row time to end. The row is moved, not the bar, so the
    // parent's position is compared.
    Seconds(0.3);
    EXPECT_TRUE(engine::Vector3::Distance(Bar2->GetTransform()->Parent()->Position(),
                                          Player->_bar2SlideTarget) < 1e-3f);
}

// Follows the change from start to end. The first light goes on and the hand travels with the
// radio disabled, then the second knob takes over with its drag counted from zero.
TEST_F(SpectrumFixerRules, TheHandMovesToTheSecondKnobWithTheInputOff) {
    Start(1);
    Frame();
    DragBy(1600);
    Frames(2);
    ASSERT_TRUE(Radio->IsChangingHand());
    EXPECT_EQ(Radio->Light_1->Color, Lit);
    EXPECT_EQ(Radio->Light_2->Color, Off);
    EXPECT_FALSE(Hand1->ActiveSelf());
    EXPECT_TRUE(TransitHand->ActiveSelf());
    float before = Radio->DeltaY();
    DragBy(400);
    EXPECT_EQ(Radio->DeltaY(), before) << "the knob does not turn while the hand moves";
    // The two waits bracket the length of the change: it is still running after 0.25 s and over by
    // 0.55 s.
    Seconds(0.25);
    EXPECT_TRUE(Radio->IsChangingHand());
    Seconds(0.3);
    EXPECT_FALSE(Radio->IsChangingHand());
    EXPECT_TRUE(Radio->IsEnabled());
    EXPECT_EQ(Radio->DeltaY(), 0.0f);
    EXPECT_EQ(Radio->CharacterModel.Get(), Knob2);
    EXPECT_FALSE(TransitHand->ActiveSelf());
    EXPECT_TRUE(Hand2->ActiveSelf());
    EXPECT_TRUE(engine::Vector3::Distance(Travelling->LocalPosition(), Knob2->LocalPosition()) < 1e-4f);
    // The second knob turns now, from 0; the first stays where it was.
    float first = KnobAngle(Knob1);
    DragBy(200);
    EXPECT_FLOAT_EQ(Radio->DeltaY(), 10.0f);
    EXPECT_FLOAT_EQ(KnobAngle(Knob2), 10.0f);
    EXPECT_EQ(KnobAngle(Knob1), first);
}

// The finger goes up while the radio is disabled. The release still has to be handled then, or the
// continuous haptic would go on with no finger on the knob.
TEST_F(SpectrumFixerRules, AReleaseDuringTheHandChangePlaysTheLightHapticAndStopsTheContinuousOne) {
    Start(1);
    BringUpHaptics(true);
    Press();
    DragBy(1600);
    Frames(2);
    ASSERT_TRUE(Radio->IsChangingHand());
    ASSERT_TRUE(Radio->IsContinuousPlaying());
    // 13 frames are about 0.2 s: long enough for the lock to end, short enough that the hand is
    // still moving when the finger lifts.
    Frames(13); // past the heavy press haptic's lock
    engine::Haptics::ClearRecorded();
    Release();
    EXPECT_FALSE(Radio->IsContinuousPlaying());
    EXPECT_EQ(CountOf(engine::HapticOperation::PlayPreset, engine::HapticPattern::LightImpact), 1);
    Seconds(0.6);
    EXPECT_TRUE(Radio->IsEnabled());
    EXPECT_EQ(Radio->DeltaY(), 0.0f);
    // Checked after the second knob is active again, so a continuous haptic that resumed by itself
    // would be caught too.
    EXPECT_EQ(CountOf(engine::HapticOperation::UpdateContinuous), 0);
}

// The drag and the knob have separate limits. 2000 pixels ask for 100 degrees; with a bound of 1
// the drag stops at 41 and the knob at 1. With 60, 2400 pixels ask for 120 and end at 100 and 60.
TEST_F(SpectrumFixerRules, TheDragIsClampedFortyPastTheKnobBounds) {
    struct Case {
        float Bound;
        float Pixels;
        float DeltaY;
        float Angle;
    } cases[] = {
        {1.0f, 2000.0f, 41.0f, 1.0f},
        {1.0f, -2000.0f, -41.0f, -1.0f},
        {60.0f, 2400.0f, 100.0f, 60.0f},
        {60.0f, -2400.0f, -100.0f, -60.0f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Bound) + " " + std::to_string(c.Pixels));
        TearDown();
        SetUp();
        Start(1, c.Bound);
        DragBy(c.Pixels);
        EXPECT_FLOAT_EQ(Radio->DeltaY(), c.DeltaY);
        EXPECT_NEAR(KnobAngle(Knob1), c.Angle, 1e-3f);
    }
}

// 3000 pixels would be 150 degrees, but a bound of 1 cuts the drag to 41, and 41 / 40 is an
// amplitude of 1.025. No amount of turning gets to 2, so a playable radio needs wider bounds.
TEST_F(SpectrumFixerRules, DefaultBoundsKeepTheAmplitudeShortOfTheGoal) {
    Start(1, 1.0f);
    DragBy(3000);
    Frames(5);
    EXPECT_FLOAT_EQ(Player->SinY, 41.0f / 40.0f);
    EXPECT_FALSE(Player->IsFirstStageDone());
}

// -100 pixels are -5 degrees, which the engine stores as 355. The turns to -6 and back to -4 start
// from that stored angle, so they work only if it is read as signed.
TEST_F(SpectrumFixerRules, AKnobTurnedBelowZeroStaysBelowZero) {
    Start(1);
    DragBy(-100);
    EXPECT_NEAR(KnobAngle(Knob1), -5.0f, 1e-3f);
    EXPECT_GT(Knob1->LocalEulerAngles().z, 180.0f) << "the engine reports it in [0, 360)";
    DragBy(-20);
    EXPECT_NEAR(KnobAngle(Knob1), -6.0f, 1e-3f) << "read as 355 it would have snapped to the maximum";
    DragBy(40);
    EXPECT_NEAR(KnobAngle(Knob1), -4.0f, 1e-3f);
}

// The result lies above -180 and up to 180. Exactly 180 keeps its sign, 181 turns into -179, an
// angle that is already negative passes through, and 540 loses a full turn.
TEST(SpectrumFixerKnob, AnglesAreReadSigned) {
    struct Case {
        float In, Out;
    } cases[] = {{0, 0},    {60, 60},        {180, 180}, {181, -179},
                 {355, -5}, {359.5f, -0.5f}, {-10, -10}, {540, 180}};
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(SF::RadioController::SignedAngle(c.In), c.Out) << c.In;
}

// Plays level 0 through both stages to the result. The fix disables the radio at once, the score
// waits for the clip's event, and the win is reported half a second after the score.
TEST_F(SpectrumFixerRules, TheFixedRadioPlaysItsFinishScoresAndFinishesHalfASecondLater) {
    Start(0);
    BringUpHaptics(true);
    DragBy(1600);
    Frames(2);
    ASSERT_TRUE(Player->IsFirstStageDone());
    // Outlasts the hand change; a drag sent earlier would be ignored.
    Seconds(0.6);
    ASSERT_TRUE(Radio->IsEnabled());
    // Drops the haptics of the first stage, so the one Success counted below belongs to the fix.
    engine::Haptics::ClearRecorded();
    bool fixedRaised = false;
    Player->SpectrumFixed.Attach([&] { fixedRaised = true; });
    // 1520 pixels are 76 degrees, and 76 / 40 is a knob value of 1.9, which leaves noise 2 - 1.9 =
    // 0.1, the target's.
    DragBy(1520);
    Frame();
    EXPECT_FALSE(Player->IsFixed()) << "the noise reached 0.1 this frame; the check sees it next frame";
    Frame();
    ASSERT_TRUE(Player->IsFixed());
    EXPECT_TRUE(fixedRaised);
    EXPECT_FALSE(Radio->IsEnabled());
    EXPECT_EQ(Radio->Light_2->Color, Lit);
    EXPECT_EQ(CountOf(engine::HapticOperation::PlayPreset, engine::HapticPattern::Success), 1);
    float deltaY = Radio->DeltaY();
    DragBy(400);
    EXPECT_EQ(Radio->DeltaY(), deltaY) << "a fixed radio takes no more turns";
    EXPECT_TRUE(Scores.empty());
    // The finish clip calls FinishGame 0.3 s in.
    ASSERT_TRUE([&] {
        // Stepping stops on the frame the score arrives, so the half second that follows is
        // measured from there. The limit of 64 frames, one second, turns a missing event into a
        // failure instead of an endless loop.
        for (int i = 0; i < 64 && Scores.empty(); ++i)
            Frame();
        return !Scores.empty();
    }());
    EXPECT_EQ(Scores, std::vector<int>{SF::SpectrumFixerMinigameManager::WinScore});
    Seconds(0.45);
    EXPECT_FALSE(FinishedWith.has_value());
    Seconds(0.1);
    ASSERT_TRUE(FinishedWith.has_value());
    EXPECT_TRUE(*FinishedWith);
}

// The score is given inside the call and the finish comes later. A second of waiting is twice the
// delay, so a finish that outlived its minigame would show up.
TEST_F(SpectrumFixerRules, TheFinishDelayIsDroppedWhenTheMinigameGoesAway) {
    Start(1);
    Game->FinishGame();
    EXPECT_EQ(Scores, std::vector<int>{120});
    engine::Object::Destroy(Game->GetGameObject());
    Seconds(1.0);
    EXPECT_FALSE(FinishedWith.has_value());
}

// Here the object lives on, so the pending finish has to be cancelled by the restart itself.
// Otherwise the new round would end by the old round's timer.
TEST_F(SpectrumFixerRules, TheFinishDelayIsDroppedByARestart) {
    Start(1);
    Game->FinishGame();
    Game->RestartMiniGame();
    Seconds(1.0);
    EXPECT_FALSE(FinishedWith.has_value());
}

TEST_F(SpectrumFixerRules, TheIntroEndHidesLayerNine) {
    Start(1);
    auto* camera = Game->MiniGameCamera();
    ASSERT_NE(camera, nullptr);
    // The bit has to be set beforehand, or the check after the call would pass without the call
    // doing anything.
    ASSERT_TRUE(camera->CullingMask & (1 << 9));
    Game->IntroAnimationEnd();
    EXPECT_FALSE(camera->CullingMask & (1 << 9));
    EXPECT_TRUE(camera->CullingMask & 1) << "only the intro's layer goes";
}

TEST_F(SpectrumFixerRules, TheHoldChecksFixTheRadioAfterAQuarterSecond) {
    Start(5);
    Radio->SetEnabled(false);
    Player->SinX = 0.52f;
    EXPECT_TRUE(Player->CheckSinX());
    Player->SinX = 0.6f;
    EXPECT_FALSE(Player->CheckSinX());
    // StartTimer is called once a frame and adds that frame's time. Sixteen frames make exactly
    // 0.25 s, which is not yet enough; the seventeenth goes past it and fixes the radio.
    for (int i = 0; i < 16; ++i) {
        Frame();
        Player->StartTimer();
    }
    EXPECT_FALSE(Player->IsFixed());
    Frame();
    Player->StartTimer();
    EXPECT_TRUE(Player->IsFixed());
    Player->ResetTimer();
    EXPECT_EQ(Player->Timer(), 0.0f);
}

} // namespace
} // namespace heist::testing
