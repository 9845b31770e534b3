// The real-or-fake variant: the hidden start, the vertical plane and its
// per-piece bounds, the vault's second chance and three crushes.
#include "tests/minigames/DiamondDetector/DiamondDetectorRig.h"

namespace heist::testing {
namespace {

using engine::Vector3;

// Every test begins with StartVariant and, before its first press, a 2.3 s wait that outlasts the
// hidden start and the growth. Scan is then the whole play on one piece, and a tap on the press or
// vault button decides what follows.
class KrovaxRules : public DiamondDetectorRig {
public:
    // The given pieces become one single level, so the index the tests read counts pieces inside
    // that level.
    void StartVariant(std::vector<int> pieces = {3, 7, 5}) {
        DetectorRigSpec spec;
        spec.Variant = true;
        spec.Levels = {pieces};
        Start(spec);
    }
    // The cast gives null when the running game is not the variant, so call this only after
    // StartVariant.
    KV::KrovaxMinigameManager* Variant() const { return dynamic_cast<KV::KrovaxMinigameManager*>(Game()); }
    Vector3 ModelScale() const { return KrovaxControl()->GetTransform()->LocalScale(); }
    // Scans the piece in the middle: press, drag onto it, hold until full, release.
    bool Scan(float dy) {
        // A meter that is not full within 3 s makes the scan fail, but the release still happens,
        // so no press stays down. The button is waited for only after a full meter, because &&
        // stops at the first false.
        Press();
        Drag(0, dy);
        bool full = StepUntil([&] { return Meter().ReachedMax; }, 3.0);
        Release();
        return full && StepUntil([&] { return PressButton()->Shown(); }, 1.0);
    }
};

TEST_F(KrovaxRules, TheDetectorIsHiddenForTwoSecondsThenGrows) {
    StartVariant();
    EXPECT_EQ(ModelScale(), Vector3::Zero());
    Seconds(1.9);
    EXPECT_EQ(ModelScale(), Vector3::Zero());
    Seconds(0.4);
    EXPECT_NEAR(ModelScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(Level()->CurrentObject()->GetTransform()->Position().x, 0.0f) << "the first piece is in place";
}

TEST_F(KrovaxRules, TheFirstPressGoesToTheOriginOfThePlaneAndLaterOnesToTheLastDrag) {
    StartVariant();
    Seconds(2.3);
    Press();
    EXPECT_EQ(TargetPosition(), Vector3(0, 0, -0.07f));
    // One unit of drag moves the target by 0.05. From the origin y would be 0.05, which lies below
    // the first piece's lower limit of 0.13, so y is raised to 0.13 while x keeps its 0.05.
    Drag(1, 1); // 0.05 right and up
    Vector3 dragged = TargetPosition();
    EXPECT_NEAR(dragged.x, 0.05f, 1e-5f);
    EXPECT_NEAR(dragged.y, 0.13f, 1e-5f) << "clamped into the first piece's bounds";
    Release();
    EXPECT_EQ(TargetPosition(), dragged) << "a release leaves the target where it is";
    Press();
    EXPECT_EQ(TargetPosition(), dragged);
}

TEST_F(KrovaxRules, EachPieceKeepsTheDetectorInsideItsBounds) {
    StartVariant();
    Seconds(2.3);
    Press();
    // At 0.05 a unit this asks for 5 to the right and up, far past each limit, so the target shows
    // the upper corner of the bounds. The drag of -200 then shows the lower corner in the same
    // press.
    Drag(100, 100);
    EXPECT_NEAR(TargetPosition().x, 0.1f, 1e-5f);
    EXPECT_NEAR(TargetPosition().y, 0.3f, 1e-5f);
    Drag(-200, -200);
    EXPECT_NEAR(TargetPosition().x, -0.1f, 1e-5f);
    EXPECT_NEAR(TargetPosition().y, 0.13f, 1e-5f);
    ASSERT_TRUE(StepUntil([&] { return Meter().ReachedMax; }, 3.0));
    Release();
    ASSERT_TRUE(StepUntil([&] { return PressButton()->Shown(); }, 1.0));
    Tap(PressButton());
    // The tween is checked straight after the tap, while the detector is still on its way to the
    // next piece. The wait of 1.1 s comes after it, since the index and the rotation are read at
    // the end of the move.
    EXPECT_TRUE(engine::Tween::IsTweening(engine::Ref<engine::Object>(KrovaxControl()->GetGameObject())));
    Seconds(1.1);
    ASSERT_EQ(KrovaxControl()->Index, 1);
    Vector3 euler = KrovaxControl()->GetTransform()->Rotation().EulerAngles();
    // Both sides pass through a quaternion and back to Euler angles, so equal rotations are
    // compared in the same form.
    Vector3 expected =
        engine::Quaternion::Euler(KV::KrovaxDetectorController::LowerPiecesAngle).EulerAngles();
    EXPECT_LT((euler - expected).Magnitude(), 0.1f);
    Press();
    // The second piece's range, -1.25 to -0.4 in y, lies wholly below the first piece's 0.13 to
    // 0.3, so these limits can only come from the new bounds.
    Drag(100, 100);
    EXPECT_NEAR(TargetPosition().x, 0.1f, 1e-5f) << "no further right than 0.1";
    EXPECT_NEAR(TargetPosition().y, -0.4f, 1e-5f) << "no higher than -0.4";
    Drag(-200, -200);
    EXPECT_NEAR(TargetPosition().x, -0.5f, 1e-5f);
    EXPECT_NEAR(TargetPosition().y, -1.25f, 1e-5f);
    Release();
}

TEST_F(KrovaxRules, TheVaultOpensTheSecondChanceAndNoFurtherPieceComes) {
    StartVariant();
    Seconds(2.3);
    ASSERT_TRUE(Scan(-1));
    // Alone under the harness there is no popup to see: the vault decides the play.
    Tap(VaultButton());
    EXPECT_TRUE(Variant()->OutcomeDecided());
    Seconds(3.0);
    EXPECT_EQ(Level()->Index(), 0) << "a piece came after the vault";
    EXPECT_TRUE(Scores.empty());
    EXPECT_TRUE(Finishes.empty());
    // An explicit finish after the vault must not pay either. The 3 s that follow are longer than
    // the 2.5 s a normal win takes to score.
    Variant()->FinishGame();
    Seconds(3.0);
    EXPECT_TRUE(Scores.empty()) << "a finish after the vault's second chance paid";
    EXPECT_TRUE(Finishes.empty());
}

TEST_F(KrovaxRules, ThreeCrushesPayTwoHundredFortyOnce) {
    StartVariant({2, 6, 9});
    Seconds(2.3);
    ASSERT_TRUE(Scan(-1));
    Tap(PressButton());
    // From the first piece's spot down to the lower pieces, then a nudge.
    const float drags[] = {0, -19, 1};
    // The loop starts at 1 because the first piece is already scanned. The drag of -19 units is
    // 0.95 down, which from 0.13 gives -0.82, inside the lower pieces' range.
    for (int piece = 1; piece < 3; ++piece) {
        ASSERT_TRUE(StepUntil([&] { return Level()->Index() == piece; }, 2.0));
        Seconds(0.6);
        ASSERT_TRUE(Scan(drags[piece])) << "piece " << piece;
        Tap(PressButton());
    }
    // The score is due 2.5 s after the last crush: nothing may have come at 2.45 s, and 240 must
    // be there at 2.55 s.
    Seconds(1.0 + 1.5 - 0.05);
    EXPECT_TRUE(Scores.empty());
    Seconds(0.1);
    EXPECT_EQ(Scores, std::vector<int>{240});
    Seconds(1.0);
    EXPECT_EQ(Finishes, std::vector<bool>{true});
    // A second chance opened after the win must add neither a score nor a finish, so both lists
    // are compared whole again.
    Variant()->OpenSecondChance();
    Seconds(3.0);
    EXPECT_EQ(Scores, std::vector<int>{240});
    EXPECT_EQ(Finishes, std::vector<bool>{true});
}

TEST_F(KrovaxRules, APieceBeyondTheThreeBoundariesKeepsTheLast) {
    StartVariant({2, 6, 9, 4});
    auto* control = KrovaxControl();
    control->SetBoundary();
    control->SetBoundary();
    control->SetBoundary();
    EXPECT_EQ(control->Index, 2);
    ASSERT_NE(control->Boundary(), nullptr);
    EXPECT_EQ(control->Boundary()->YMax, -0.4f);
}

} // namespace
} // namespace heist::testing
