// Counting the thefts: the bar's steps, the money burst, the finish, and
// the scanner's box.
#include "tests/minigames/Xrayrob/XrayrobRig.h"

namespace heist::testing {
namespace {

using XrayrobGameplay = XrayrobRig;

TEST_F(XrayrobGameplay, EachTheftStepsTheBarInAThirdOfASecondAndBurstsMoneyAfterIt) {
    Start(3);
    Press();
    // Object C goes first because it stands apart from the other two; the order of thefts does not
    // matter to the bar.
    Steal(Objects[2]);
    EXPECT_EQ(Money()->ParticleCount(), 0);
    EXPECT_LT(Bar()->FillAmount(), 1.0f / 3.0f);
    // Just past the step's length: the bar has reached its third, and the money follows one frame
    // later.
    H->Seconds(0.31);
    EXPECT_NEAR(Bar()->FillAmount(), 1.0f / 3.0f, 1e-4f);
    H->Frame();
    EXPECT_EQ(Money()->ParticleCount(), Xrayrob_Gameplay::ParticleCount);
    Steal(Objects[0]);
    // Half way through the second step, so the fill must lie strictly between one and two thirds.
    // This tells a gradual step from a jump.
    H->Seconds(0.15);
    EXPECT_GT(Bar()->FillAmount(), 1.0f / 3.0f);
    EXPECT_LT(Bar()->FillAmount(), 2.0f / 3.0f);
    H->Seconds(0.2);
    EXPECT_NEAR(Bar()->FillAmount(), 2.0f / 3.0f, 1e-4f);
    EXPECT_TRUE(Scores.empty());
}

TEST_F(XrayrobGameplay, TheLastTheftScoresAtOnceAndFinishesAfterTheScannerSlidesAway) {
    Start(3);
    Press();
    Steal(Objects[2]);
    Steal(Objects[0]);
    Steal(Objects[1]);
    // Read before the wait is over, while the scanner still stands where the last theft left it,
    // so the difference below is the slide alone.
    engine::Vector3 before = Detector()->GetTransform()->Position();
    EXPECT_EQ(Scores, std::vector<int>{Xrayrob_Gameplay::WinScore});
    EXPECT_FALSE(Detector()->EnableDevice());
    EXPECT_FALSE(Movement()->isRunning);
    EXPECT_FALSE(Finished.has_value());
    // The finish is due at 0.75 + 0.3 = 1.05 s. At 1.0 s it must still be open, and at 1.1 s it
    // must have come.
    H->Seconds(1.0);
    EXPECT_FALSE(Finished.has_value()) << "0.75 s wait and a 0.3 s slide";
    H->Seconds(0.1);
    EXPECT_EQ(Finished, std::optional<bool>(true));
    engine::Vector3 after = Detector()->GetTransform()->Position();
    EXPECT_NEAR(after.x - before.x, Xrayrob_Gameplay::SlideDistance, 1e-3f);
    // The score was given at the last theft, and the finish must not add a second one.
    EXPECT_EQ(Scores.size(), 1u);
}

TEST_F(XrayrobGameplay, AScoreGoalAboveTheObjectsNeverFinishes) {
    // The goal is five but the room holds three objects, so the count stops at 3 and neither score
    // nor finish may follow.
    Start(5);
    Press();
    for (auto* o : Objects)
        Steal(o);
    H->Seconds(2.0);
    EXPECT_EQ(Gameplay()->CurrentScore(), 3);
    EXPECT_TRUE(Scores.empty());
    EXPECT_FALSE(Finished.has_value());
}

TEST_F(XrayrobGameplay, TheJoystickRatioMapsOntoTheBox) {
    Start();
    struct Case {
        engine::Vector3 ratio, local;
    };
    // Box x -4..4, y -6..4: centre (0, -1), half (4, 5).
    const Case cases[] = {
        {{0, 0, 0}, {0, -1, 0}}, {{1, 0, 0}, {4, -1, 0}},  {{-1, 0, 0}, {-4, -1, 0}},
        {{0, 1, 0}, {0, 4, 0}},  {{0, -1, 0}, {0, -6, 0}}, {{0.5f, -0.5f, 0}, {2, -3.5f, 0}},
    };
    // Each axis is centre plus ratio times half size. For (0.5, -0.5) that gives x = 0 + 0.5 * 4 =
    // 2 and y = -1 - 0.5 * 5 = -3.5.
    for (const auto& c : cases) {
        Input->OnDragging.Raise(c.ratio);
        engine::Vector3 t = Movement()->TargetMovementPosition();
        EXPECT_NEAR(t.x, c.local.x, 1e-5f);
        EXPECT_NEAR(t.y, c.local.y, 1e-5f);
        EXPECT_NEAR(t.z, Detector()->GetTransform()->LocalPosition().z, 1e-5f) << "the depth stays";
    }
    // The target of the last case, (2, -3.5), is still set; half a second is enough for the
    // scanner itself to get there.
    H->Seconds(0.5);
    engine::Vector3 at = Detector()->GetTransform()->LocalPosition();
    EXPECT_NEAR(at.x, 2.0f, 0.02f);
    EXPECT_NEAR(at.y, -3.5f, 0.02f);
}

TEST_F(XrayrobGameplay, AScannerUnderAMovedParentStaysPutUntilTheFingerMoves) {
    // The scanner's local (0, -3, 0) is (5, -1, 1) in the world here. A starting target taken from
    // the world position would pull it away from its place, so the local position must not change.
    Start(3, {5, 2, 1});
    engine::Vector3 local = Detector()->GetTransform()->LocalPosition();
    H->Seconds(0.5);
    engine::Vector3 now = Detector()->GetTransform()->LocalPosition();
    EXPECT_NEAR(now.x, local.x, 1e-5f);
    EXPECT_NEAR(now.y, local.y, 1e-5f);
    EXPECT_NEAR(now.z, local.z, 1e-5f);
}

} // namespace
} // namespace heist::testing
