// The stage machine: the strict paint threshold, the reveal, the cards'
// taps (only in their own stage, the right one once, a wrong one locked for
// 1 s), the timings between stages, the brush, and the win.
#include "tests/minigames/FingerPrint/FingerPrintRig.h"

namespace heist::testing {
namespace {

// Adds nothing to the rig; it gives these tests a suite name of their own.
class FingerPrintStages : public FingerPrintRig {};

TEST_F(FingerPrintStages, ExactlyTheThresholdDoesNotPassAndOneTexelMoreDoes) {
    Start();
    ASSERT_EQ(Stage(), Stages::PaintStage1);
    Dust(0, RigThreshold);
    // A pass needs one frame after Dust, so three leave room for a late reaction to show.
    H->Frames(3);
    EXPECT_EQ(Paint(0)->_counter->ChangedCount(), RigThreshold);
    EXPECT_EQ(Stage(), Stages::PaintStage1);
    // Dust on the bare glass (no ridge) counts nothing.
    Paint(0)->_screen->_screen->PaintTexel(RigTexels - 1, 0, engine::Color32(230, 220, 190, 255));
    H->Frames(2);
    EXPECT_EQ(Stage(), Stages::PaintStage1);
    // The sixth ridge texel. Dust skips the five already laid, and the bare texel painted above
    // has not raised the count.
    Dust(0, 1);
    H->Frame();
    EXPECT_EQ(Stage(), Stages::PickStage1);
    EXPECT_FALSE(Game()->_canvas->Enabled());
    EXPECT_FALSE(Paint(0)->IsRunning());
    EXPECT_TRUE(Pick(0)->IsRunning());
}

TEST_F(FingerPrintStages, TheRevealFadesThePrintInOverHalfASecond) {
    Start();
    EXPECT_FLOAT_EQ(Paint(0)->_screen->RevealedAlpha(), 0.0f);
    PassPaint(0);
    ASSERT_EQ(Stage(), Stages::PickStage1);
    H->Seconds(0.25);
    // Half-way through a 0.5 s fade the alpha should be near 0.5. The wide band leaves room for
    // the curve and for frame rounding.
    float half = Paint(0)->_screen->RevealedAlpha();
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    // 0.25 + 0.3 = 0.55 s, just past the end of the fade.
    H->Seconds(0.3);
    EXPECT_FLOAT_EQ(Paint(0)->_screen->RevealedAlpha(), 1.0f);
}

TEST_F(FingerPrintStages, ACardTakesTapsOnlyWhileItsOwnPickStageRuns) {
    Start();
    ASSERT_EQ(Stage(), Stages::PaintStage1);
    // The right card is already marked in both phases while the first is still being painted, so
    // these taps would count if the stage did not hold them back.
    Tap(Cell(0, true));
    Tap(Cell(1, true));
    // Longer than the 2.3 s a right pick takes to change the stage, so an accepted tap would have
    // shown by now.
    H->Seconds(3.0);
    EXPECT_EQ(Stage(), Stages::PaintStage1) << "a tap that reached a card while painting skips nothing";
    EXPECT_EQ(Haptics(engine::HapticPattern::SoftImpact), 0);
    PassPaint(0);
    ASSERT_EQ(Stage(), Stages::PickStage1);
    Tap(Cell(1, true));
    H->Seconds(3.0);
    EXPECT_EQ(Stage(), Stages::PickStage1) << "the next phase's card waits for its own stage";
    // The early tap was dropped, not stored or used up: the card can still be picked.
    EXPECT_TRUE(Cell(0, true)->TapAvailable());
}

TEST_F(FingerPrintStages, TheStageChangesHalfASecondPlusTheMovePlusOneAndAHalfAfterTheRightTap) {
    Start();
    PassPaint(0);
    ASSERT_EQ(Stage(), Stages::PickStage1);
    Tap(Cell(0, true));
    EXPECT_EQ(Haptics(engine::HapticPattern::SoftImpact), 1);
    Tap(Cell(0, true));
    EXPECT_EQ(Haptics(engine::HapticPattern::SoftImpact), 1) << "the right card reacts once";
    // The 0.5 s wait and the 0.3 s move, with 0.05 s to spare, so the card is at rest when its
    // pose is read.
    H->Seconds(0.5 + 0.3 + 0.05);
    EXPECT_EQ(Haptics(engine::HapticPattern::Success), 1);
    auto* card = Cell(0, true)->_moveParent.Get();
    EXPECT_NEAR(card->LocalPosition().z, 4.966f, 1e-3f);
    // Angles read back in the range 0 to 360, so 330 is a tilt of -30 degrees.
    EXPECT_NEAR(card->LocalEulerAngles().x, 330.0f, 0.5f);
    // Brings the time since the tap to 0.85 + 1.35 = 2.2 s, short of the 2.3 s total. The next 0.2
    // s goes past it to 2.4 s.
    H->Seconds(1.5 - 0.15);
    EXPECT_EQ(Stage(), Stages::PickStage1);
    H->Seconds(0.2);
    EXPECT_EQ(Stage(), Stages::PaintStage2);
    EXPECT_TRUE(Game()->_canvas->Enabled());
    EXPECT_FALSE(Pick(0)->IsRunning());
    EXPECT_TRUE(Paint(1)->IsRunning());
    // Into the second glass's container, running again.
    EXPECT_EQ(Brush()->GetTransform()->Parent(), Gameplay()->_brushSecondContainer.Get());
    EXPECT_TRUE(Brush()->IsStageRunning());
}

TEST_F(FingerPrintStages, AWrongCardIsLockedForASecond) {
    Start();
    PassPaint(0);
    FingerPrint_PickCell* wrong = Cell(0, false);
    Tap(wrong);
    H->Seconds(0.5);
    // Falls inside the lock and must neither play a second haptic nor extend the lock. If it
    // restarted the second, the card would still be locked at 1.05 s, when the test expects it
    // free.
    Tap(wrong);
    EXPECT_EQ(Haptics(engine::HapticPattern::Failure), 1);
    EXPECT_FALSE(wrong->TapAvailable());
    H->Seconds(0.55);
    EXPECT_TRUE(wrong->TapAvailable());
    Tap(wrong);
    EXPECT_EQ(Haptics(engine::HapticPattern::Failure), 2);
    EXPECT_EQ(Stage(), Stages::PickStage1) << "a wrong card changes no stage";
}

TEST_F(FingerPrintStages, TheBrushMovesOnlyWhileAPaintStageRuns) {
    Start();
    FingerPrint_Brush* brush = Brush();
    ASSERT_TRUE(brush->IsStageRunning());
    // The drag sets the target at once, with no frame between; the brush itself is given a second
    // to get there.
    brush->Dragging(engine::Vector3(0.5f, -0.5f, 0));
    EXPECT_NEAR(brush->TargetMovementPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(brush->TargetMovementPosition().y, -0.5f, 1e-5f);
    H->Seconds(1.0);
    EXPECT_NEAR(brush->GetTransform()->LocalPosition().x, 0.5f, 0.01f);
    PassPaint(0);
    ASSERT_EQ(Stage(), Stages::PickStage1);
    EXPECT_FALSE(brush->IsStageRunning());
    // Noted after the stage has stopped the brush, so the exact comparison below also catches a
    // slow drift towards the old target.
    engine::Vector3 at = brush->GetTransform()->LocalPosition();
    brush->Dragging(engine::Vector3(-1, 1, 0));
    H->Seconds(1.0);
    EXPECT_NEAR(brush->TargetMovementPosition().x, -1.0f, 1e-5f) << "the target may change";
    EXPECT_EQ(brush->GetTransform()->LocalPosition(), at) << "but the brush stays";
}

TEST_F(FingerPrintStages, TheSecondRightPickScores180AndFinishesTwoSecondsLater) {
    Start();
    PassPaint(0);
    Tap(Cell(0, true));
    // The full 0.5 + 0.3 + 1.5 = 2.3 s of a right pick and a little more.
    H->Seconds(2.4);
    ASSERT_EQ(Stage(), Stages::PaintStage2);
    PassPaint(1);
    ASSERT_EQ(Stage(), Stages::PickStage2);
    Tap(Cell(1, true));
    // Ends 0.05 s after the stage change at 2.3 s, so the two-second wait for the finish has
    // barely begun.
    H->Seconds(2.35);
    ASSERT_EQ(Stage(), Stages::End);
    EXPECT_EQ(Score, 180);
    EXPECT_FALSE(Brush()->GetGameObject()->ActiveSelf());
    // 2.35 + 1.9 = 4.25 s after the tap, just before the finish due at 4.3 s; the next step goes
    // to 4.45 s.
    H->Seconds(1.9);
    EXPECT_FALSE(Finished.has_value());
    H->Seconds(0.2);
    EXPECT_EQ(Finished, std::optional<bool>(true));
    // The finish adds no second reward.
    EXPECT_EQ(Score, 180);
}

} // namespace
} // namespace heist::testing
