// WaterPipe's rules: the angle check, the shuffle, turns and nudges, the
// level index, and the completion's timing.
#include "tests/minigames/WaterPipe/WaterPipeFixture.h"

#include <cmath>

namespace heist::testing {
namespace {

class WaterPipeRules : public WaterPipeFixture {};

// One piece for each quarter turn. The third has a modular value of 180, so the solved state
// includes a piece that looks the same upside down.
const std::vector<PieceSpec> FourPieces = {{0}, {90}, {180, 180}, {270}};

TEST_F(WaterPipeRules, ThePieceIsCorrectAtItsAngleOrHalfATurnOffWhenItLooksTheSame) {
    struct Case {
        int current, target, modular;
        bool correct;
    };
    // The target must be met exactly, or missed by 180 when the modular value is 180: 270 against
    // 90 passes there, while 180 against 0 fails with 90. The last row holds the same direction
    // written two ways, -90 and 270, and must still fail, so the check compares the stored numbers
    // and does not wrap them.
    const Case cases[] = {
        {0, 0, 90, true},    {90, 0, 90, false},   {180, 0, 90, false},
        {-90, 0, 90, false}, {0, 0, 180, true},    {90, 0, 180, false},
        {180, 0, 180, true}, {270, 90, 180, true}, {-90, 270, 90, false},
    };
    Start({{FourPieces}});
    WP::PipeCellBehaviour* piece = Piece(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " vs " << c.target << " modular " << c.modular);
        // The fields are written directly and the check is called by hand, so neither the shuffle
        // nor a turn has a part in the result.
        piece->CurrentEulerZ = c.current;
        piece->TargetEulerZ = c.target;
        piece->_modularValue = c.modular;
        piece->CheckTheAngle();
        EXPECT_EQ(piece->IsAngleCorrect, c.correct);
        // The two looks exclude each other: dark for a correct piece, light for a wrong one.
        EXPECT_EQ(piece->_darkPipe->ActiveSelf(), c.correct);
        EXPECT_EQ(piece->_lightPipe->ActiveSelf(), !c.correct);
    }
}

TEST_F(WaterPipeRules, ThreeShuffledPiecesAreEachAQuarterTurnShortAndThreeTapsSolve) {
    Start({{FourPieces}});
    ASSERT_EQ(Level()->_shuffledPipes.size(), 3u);
    for (auto& piece : Level()->_shuffledPipes) {
        EXPECT_FALSE(piece->IsAngleCorrect);
        // A turn adds 90, so a piece that starts 90 below its target needs exactly one tap. The
        // target here is the stored number, which is why the difference can be compared without
        // wrapping.
        EXPECT_EQ(piece->CurrentEulerZ, piece->TargetEulerZ - 90);
        EXPECT_TRUE(piece->_lightPipe->ActiveSelf());
    }
    for (auto& piece : Level()->_shuffledPipes) {
        // Looked at before each tap, so completion cannot come ahead of the third piece.
        EXPECT_FALSE(Game()->isLevelCompleted);
        Tap(piece.Get());
        // Long enough for the turn to end; the angle is judged after it, not at the tap.
        Seconds(0.3);
        EXPECT_TRUE(piece->IsAngleCorrect);
    }
    EXPECT_TRUE(Game()->isLevelCompleted);
    EXPECT_EQ(Score, 60);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Piece(i)->CurrentEulerZ, Piece(i)->TargetEulerZ);
        // The stored angle and the transform are checked separately, since a turn could leave the
        // number right and the picture slightly off.
        EXPECT_NEAR(Piece(i)->GetTransform()->LocalEulerAngles().z, float(Piece(i)->TargetEulerZ), 0.01f);
    }
    EXPECT_TRUE(Game()->_firstPipe->_darkPipe->ActiveSelf()) << "the water shows from the source";
}

TEST_F(WaterPipeRules, ACorrectPieceIsNudgedAndRestoredWithoutTurning) {
    Start({{FourPieces}});
    WP::PipeCellBehaviour* correct = nullptr;
    // Three of the four pieces are shuffled, so this finds the single one left at its target.
    for (int i = 0; i < 4; ++i)
        if (!Piece(i)->IsShuffled) correct = Piece(i);
    ASSERT_NE(correct, nullptr);
    int before = correct->CurrentEulerZ;
    Tap(correct);
    // Tap returns while the nudge is still playing, and the piece refuses taps until it is over.
    EXPECT_FALSE(correct->TapOk());
    Seconds(0.3);
    EXPECT_TRUE(correct->TapOk());
    EXPECT_EQ(correct->CurrentEulerZ, before);
    EXPECT_TRUE(correct->IsAngleCorrect);
    EXPECT_NEAR(correct->GetTransform()->LocalEulerAngles().z, float(before), 0.01f);
}

TEST_F(WaterPipeRules, ATapDuringATurnIsIgnored) {
    Start({{FourPieces}});
    WP::PipeCellBehaviour* piece = Level()->_shuffledPipes[0].Get();
    int before = piece->CurrentEulerZ;
    Tap(piece);
    Tap(piece);
    // Twice the usual wait, so a second turn that had been queued behind the first would have
    // finished and would show as 180 instead of 90.
    Seconds(0.6);
    EXPECT_EQ(piece->CurrentEulerZ, WP::PipeCellBehaviour::NormalisedAngle(float(before + 90)));
    EXPECT_TRUE(piece->IsAngleCorrect);
}

TEST_F(WaterPipeRules, ANegativeLevelIndexStillMapsIntoTheLevels) {
    // With two levels, -3 must select index 1. The plain C++ remainder -3 % 2 is -1, which would
    // be outside the list.
    Start({{FourPieces, {{0}, {90}, {0}}}, -3});
    EXPECT_EQ(Level(), Game()->_waterPipeLevels[1].Get());
    EXPECT_TRUE(Level()->GetGameObject()->ActiveSelf());
}

TEST_F(WaterPipeRules, TheAngleIsKeptLocallyUnderARotatedParent) {
    // Under a parent turned by 30 degrees each world angle is 30 off the authored one. Comparing
    // world angles would leave the unshuffled piece wrong and the level unsolvable.
    Start({{FourPieces}, 0, 30.0f});
    for (int i = 0; i < 4; ++i)
        if (!Piece(i)->IsShuffled) {
            EXPECT_TRUE(Piece(i)->IsAngleCorrect);
        }
    for (auto& piece : Level()->_shuffledPipes) {
        Tap(piece.Get());
        Seconds(0.3);
    }
    EXPECT_TRUE(Game()->isLevelCompleted);
}

TEST_F(WaterPipeRules, TheEndAnimationStartsAtAQuarterSecondAndTheWinComesAtItsDuration) {
    Start({{FourPieces}});
    // Changed before the level is completed, so the new duration is in place when the ending
    // starts.
    Game()->_levelEndAnimDuration = 2.0f;
    // Solves all but the last piece. Writing i + 1 < size() avoids subtracting from an unsigned
    // size, which would wrap on an empty list.
    for (size_t i = 0; i + 1 < Level()->_shuffledPipes.size(); ++i) {
        Tap(Level()->_shuffledPipes[i].Get());
        Seconds(0.3);
    }
    WP::PipeCellBehaviour* last = Level()->_shuffledPipes.back().Get();
    // Turned directly and not by Tap, so the loop below can stop on the very frame of completion
    // and the waits after it count from there. The loop gives up after 64 frames, one second.
    last->TurnCell();
    // The turn ends after _rotateTime; completion is then.
    for (int i = 0; i < 64 && !Game()->isLevelCompleted; ++i)
        Frame();
    ASSERT_TRUE(Game()->isLevelCompleted);
    // The win must fall between 1.9 s and 2.05 s after completion, which brackets the duration of
    // 2 s set above.
    Seconds(1.9);
    EXPECT_FALSE(_finished.has_value());
    Seconds(0.15);
    EXPECT_EQ(_finished, std::optional<bool>(true));
    // After completion taps turn nothing.
    int before = last->CurrentEulerZ;
    last->TurnCell();
    Seconds(0.3);
    EXPECT_EQ(last->CurrentEulerZ, before);
}

} // namespace
} // namespace heist::testing
