// MatchAndFlick's rules on a bare range: counting the shots, the aim held
// in its box, flights that hit, miss or meet nothing, the crosshair's
// colours, and the ends of the game.
#include "tests/minigames/MatchAndFlick/MatchAndFlickRig.h"

#include "engine/log/Log.h"

#include <string>

namespace heist::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

using MatchAndFlickRules = MatchAndFlickRig;

// Calls the aim step as a plain function, with no scene, so the frame time and speed can be round
// numbers. The first case moves 20 x 0.5 x 0.1 = 1 to the right and 0.5 down.
TEST(MatchAndFlickAim, OneStepIsHeldAtTheEdgesOfTheBox) {
    struct Case {
        const char* Name;
        Vector3 At;
        Vector2 Delta;
        Vector3 Expected;
    };
    // Given as x min, x max, y min, y max. There is no limit on depth, which has to come out as it
    // went in.
    const MF::PlayerController::AimBox box{-3, 3, 0, 4};
    // dt 0.5 and speed 0.1: a pixel moves the aim by 0.05.
    const Case cases[] = {
        {"inside", {0, 2, 10}, {20, -10}, {1, 1.5f, 10}},
        {"past the right edge", {2.5f, 2, 10}, {40, 0}, {3, 2, 10}},
        {"past the left edge", {-2.5f, 2, 10}, {-40, 0}, {-3, 2, 10}},
        {"past the top", {0, 3.5f, 10}, {0, 40}, {0, 4, 10}},
        {"past the bottom, z kept", {0, 0.5f, 7}, {0, -40}, {0, 0, 7}},
        {"past a corner", {2.9f, 3.9f, 10}, {100, 100}, {3, 4, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each axis is held on its own: in the corner case both move by 5, from (2.9, 3.9) to
        // (7.9, 8.9), and come back to (3, 4).
        Vector3 got = MF::PlayerController::AimStep(c.At, c.Delta, 0.5f, 0.1f, box);
        EXPECT_NEAR(got.x, c.Expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.Expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.Expected.z, 1e-5f);
    }
}

// Reports hits and misses straight to the controller, without any flight, to test the counting
// alone. A game has eight matches and is won by the fourth hit.
TEST_F(MatchAndFlickRules, ShotsAreCountedToAWinOrAFail) {
    struct Case {
        const char* Name;
        std::string Shots; // H a hit, M a miss
        // Empty means that the game must still be going on after the last shot of the case.
        std::optional<bool> Outcome;
        int RemainAfter;
    };
    // Five misses leave three matches, too few for four hits, yet the game goes on until the
    // eighth is spent. When the eighth match is also the fourth hit, the win comes before the
    // fail.
    const Case cases[] = {
        {"four hits win", "HHHH", true, 4},
        {"misses then a hit go on", "MMMH", std::nullopt, 4},
        {"five misses fail at the eighth match", "MMMMMHHH", false, 0},
        {"the last match as the fourth hit wins", "MMMMHHHH", true, 0},
        {"hits and misses mixed, the fourth hit last, win", "HMHMMHMH", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The framework has already run SetUp once, so each case first takes that down and then
        // builds its own. The last case is left for the framework to take down.
        TearDown();
        SetUp();
        Start();
        for (size_t i = 0; i < c.Shots.size(); ++i) {
            // Checked before each shot, so a game that ends too early fails here with the number
            // of the shot instead of only showing wrong totals later.
            ASSERT_FALSE(Controller()->IsOver()) << "over before shot " << i + 1;
            if (c.Shots[i] == 'H')
                Controller()->OnTargetShoot();
            else
                Controller()->OnMissShoot();
        }
        EXPECT_EQ(Controller()->RemainShoots(), c.RemainAfter);
        EXPECT_EQ(Controller()->IsOver(), c.Outcome.has_value());
        // Long enough for both delays after a win to run out, and for an unfinished game to show
        // that it does not end by itself.
        Seconds(2.0);
        EXPECT_EQ(FinishedWith, c.Outcome);
        // A win is paid exactly once; a fail or an open game pays nothing.
        EXPECT_EQ(Scores, c.Outcome == std::optional<bool>(true)
                              ? std::vector<int>{MF::MatchAndFlickMinigameManager::WinScore}
                              : std::vector<int>{});
        if (!c.Outcome) {
            EXPECT_TRUE(Player()->AllowControl()) << "the next match is ready";
            EXPECT_TRUE(Player()->ControlStarted());
        }
    }
}

// Both kinds of late shot must leave the counts as they were: four hits out of eight matches leave
// four, and neither number may move again.
TEST_F(MatchAndFlickRules, AShotAfterTheEndIsIgnored) {
    Start();
    for (int i = 0; i < 4; ++i)
        Controller()->OnTargetShoot();
    // Capturing starts after the win, so the message can only come from the two late shots.
    engine::LogCapture log;
    Controller()->OnMissShoot();
    Controller()->OnTargetShoot();
    EXPECT_EQ(Controller()->RemainShoots(), 4);
    EXPECT_EQ(Controller()->SuccessShoot(), 4);
    EXPECT_TRUE(log.Contains("the game is over", engine::LogLevel::Info));
    Seconds(2.0);
    // One entry in the list shows that the late hit did not pay a second time.
    EXPECT_EQ(Scores, std::vector<int>{MF::MatchAndFlickMinigameManager::WinScore});
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
}

// Follows one aim from before control starts to the corner of its box, then checks that the hand
// and the path have followed it there.
TEST_F(MatchAndFlickRules, ControlStartsATenthOfASecondLaterAndDragsHoldTheAimInItsBox) {
    Start();
    EXPECT_FALSE(Player()->ControlStarted());
    Press();
    Drag(PixelsFor({1, 0}));
    EXPECT_NEAR(Aim()->Position().x, RigAimStart.x, 1e-5f) << "no control before 0.1 s";
    // The early press and drag are not repeated by the game: the aim is still at its start when
    // control begins.
    Seconds(MF::MatchAndFlickController::ControlDelaySeconds + 0.02);
    ASSERT_TRUE(Player()->ControlStarted());
    EXPECT_TRUE(Player()->GetSplineController()->TracerOn());
    // Drops whatever was recorded so far, so that the list below holds the second press alone.
    engine::Haptics::ClearRecorded();
    Press();
    EXPECT_EQ(Presets(), std::vector<engine::HapticPattern>{engine::HapticPattern::Selection});
    // From (0, 2) this gives (1, 2.5), inside the limits, so nothing is cut off yet.
    Drag(PixelsFor({1, 0.5f}));
    EXPECT_NEAR(Aim()->Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Aim()->Position().y, 2.5f, 1e-4f);
    // Would lead to (11, 12.5); both axes stop at their upper limits.
    Drag(PixelsFor({10, 10}));
    ExpectAimAt({3, 4});
    // The hand looks at the aim point.
    Vector3 facing = Player()->_modelParent->Forward();
    Vector3 toAim = (Aim()->Position() - Player()->_modelParent->Position()).Normalized();
    // Both vectors have length 1, so their dot product reaches 1 only when they point the same
    // way.
    EXPECT_NEAR(Vector3::Dot(facing, toAim), 1.0f, 1e-4f);
    // The tracer takes the path's end to the aim point, the bend above it at its own depth.
    Frame();
    auto* spline = Player()->GetSplineController();
    Vector3 end = spline->_point3->Position();
    Vector3 bend = spline->_point2->Position();
    // The aim is now at (3, 4), so the bend belongs at x 3 and y 4 + 0.5, while its z stays at the
    // 5 it was built with.
    EXPECT_NEAR((end - Aim()->Position()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(bend.x, 3.0f, 1e-4f);
    EXPECT_NEAR(bend.y, 4.5f, 1e-4f);
    EXPECT_NEAR(bend.z, 5.0f, 1e-4f);
}

// Goes through one whole shot by separate gestures, checking the state in the hand, in flight and
// after the hit, then sends a second match at the same barrel.
TEST_F(MatchAndFlickRules, ALiftFlicksTheMatchAndAHitSetsTheBarrelOffForGood) {
    StartAiming();
    engine::Haptics::ClearRecorded();
    Press();
    Drag(PixelsFor({0, -1}));
    // Waiting between press and lift lets the press's haptic run out, so the lift's own haptic is
    // played and shows up in the list below.
    SecondsFreeingTheLock(0.3);
    Lift();
    EXPECT_FALSE(Player()->AllowControl());
    EXPECT_TRUE(Player()->Flying());
    EXPECT_EQ(Follower()->Speed, MF::PlayerController::FlightSpeed);
    // The two models change places: the flying one shows and the one in the hand hides, and the
    // reset after the hit swaps them back.
    EXPECT_TRUE(Player()->_matchModel->ActiveSelf());
    EXPECT_FALSE(Player()->_animatorMatchModel->ActiveSelf());
    // Taps while flying aim nothing.
    Press();
    // Aiming is closed during a flight, so the aim stays on barrel 1 at (0, 1) and this drag of
    // (1, 1) is lost.
    Drag(PixelsFor({1, 1}));
    ExpectAimAt({0, 1});
    ASSERT_TRUE(StepUntil([&] { return Controller()->RemainShoots() == 7; }, 3.0));
    EXPECT_EQ(Controller()->SuccessShoot(), 1);
    EXPECT_TRUE(Barrel(1)->Activated());
    // With its collider off, the barrel can neither stop nor count another match.
    EXPECT_FALSE(Barrel(1)->GetComponent<engine::BoxCollider>()->Enabled());
    // In order: the press, the lift, the hit.
    EXPECT_EQ(Presets(), (std::vector<engine::HapticPattern>{engine::HapticPattern::Selection,
                                                             engine::HapticPattern::MediumImpact,
                                                             engine::HapticPattern::Success}));
    // The next match waits in the hand.
    EXPECT_TRUE(Player()->AllowControl());
    EXPECT_FALSE(Player()->Flying());
    // The follower is back at the start of the path, ready for the next flick.
    EXPECT_NEAR(Follower()->Distance(), 0.0f, 1e-5f);
    EXPECT_FALSE(Player()->_matchModel->ActiveSelf());
    EXPECT_TRUE(Player()->_animatorMatchModel->ActiveSelf());
    // A later match at the same barrel flies through it to the miss volume behind.
    ShootAt({0, 1});
    // The second match is spent, from 7 to 6, but the number of hits stays at 1.
    EXPECT_EQ(Controller()->SuccessShoot(), 1);
    EXPECT_EQ(Controller()->RemainShoots(), 6);
}

TEST_F(MatchAndFlickRules, AFlightPastEverythingEndsAsAMiss) {
    // Has to come before the range is loaded, because the builder reads it only then.
    FlickRigSetup().MissVolume = false;
    StartAiming();
    engine::Haptics::ClearRecorded();
    ShootAt(RigEmptySpot);
    // The match was spent without a hit, so reaching the end of the path counted as a miss.
    EXPECT_EQ(Controller()->SuccessShoot(), 0);
    // The lift comes with the press here, inside the press's haptic.
    EXPECT_EQ(Presets(), (std::vector<engine::HapticPattern>{engine::HapticPattern::Selection,
                                                             engine::HapticPattern::Failure}));
    EXPECT_TRUE(Player()->AllowControl()) << "the next match is ready, the game does not wait";
    // A match resting in the hand never counts as a flight that ended.
    Seconds(1.0);
    // One flight has been spent of eight. If the idle match at the start of the path were also
    // taken for an ended flight, the count would fall further during this second.
    EXPECT_EQ(Controller()->RemainShoots(), 7);
}

TEST_F(MatchAndFlickRules, TheCrosshairTakesTheTargetColourOverABarrelOnly) {
    StartAiming();
    Press();
    Drag(PixelsFor({0, -1})); // onto barrel 1 at (0, 1)
    // The colour is read after two stepped frames, not straight after the drag, since the
    // crosshair has to be seen touching the barrel first.
    Frames(2);
    EXPECT_EQ(CrosshairSprite()->Color, engine::Color(1, 0, 0, 1));
    // Back at (0, 2), half a unit from the boxes of barrels 1 and 4, which is far more than the
    // sight's radius of 0.05.
    Drag(PixelsFor({0, 1})); // between the barrels
    Frames(2);
    EXPECT_EQ(CrosshairSprite()->Color, engine::Color::White());
    Drag(PixelsFor({0, -1}));
    Frames(2);
    EXPECT_EQ(CrosshairSprite()->Color, engine::Color(1, 0, 0, 1));
    // The hit puts the normal colour back, though the barrel's collider leaves silently.
    Lift();
    // The aim stays where it is during the flight, so only the hit can be what clears the colour.
    ASSERT_TRUE(StepUntil([&] { return Controller()->RemainShoots() == 7; }, 3.0));
    Frames(2);
    EXPECT_EQ(CrosshairSprite()->Color, engine::Color::White());
}

TEST_F(MatchAndFlickRules, TheFourthHitScoresThenEndsAndFinishesOnTime) {
    StartAiming();
    // Three hits are one short of a win, so nothing may be paid yet.
    for (int i = 0; i < 3; ++i)
        ShootAt(RigBarrels()[size_t(i)]);
    EXPECT_TRUE(Scores.empty());
    // Uses the bare flick so that the wait below can stop at the score itself, which makes the
    // time read after it the moment of the score.
    FlickAt(RigBarrels()[3]);
    ASSERT_TRUE(StepUntil([&] { return !Scores.empty(); }, 3.0));
    double scoredAt = Now();
    EXPECT_EQ(Scores, std::vector<int>{MF::MatchAndFlickMinigameManager::WinScore});
    // These are checked in the frame of the score, before either delay has run, so the view must
    // be cleared at once and not when the game finishes.
    EXPECT_FALSE(Player()->Crosshair()->ActiveSelf());
    EXPECT_FALSE(Player()->_matchModel->ActiveSelf()) << "the spent match went up with the barrel";
    EXPECT_FALSE(Player()->GetSplineRenderer()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Player()->ControlStarted());
    EXPECT_FALSE(Player()->GetSplineController()->TracerOn());
    ASSERT_TRUE(StepUntil([&] { return FinishedWith.has_value(); }, 3.0));
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
    // The two delays run one after the other. Each can end up to a frame late on the stepped
    // clock, hence a tolerance of two frames.
    EXPECT_NEAR(FinishedAt - scoredAt,
                MF::MatchAndFlickController::EndDelaySeconds +
                    MF::MatchAndFlickController::FinishDelaySeconds,
                2 * Dt);
}

TEST_F(MatchAndFlickRules, RunningOutOfMatchesStopsControlAndFails) {
    StartAiming();
    // After the first flick the aim is already on the spot, so the later ones are a press, a drag
    // of about zero and a lift. They must still send a match each.
    for (int i = 0; i < 8; ++i)
        ShootAt(RigEmptySpot);
    EXPECT_TRUE(Controller()->IsOver());
    EXPECT_FALSE(Player()->ControlStarted());
    EXPECT_FALSE(Player()->_matchModel->ActiveSelf());
    // Alone, with no popup to offer the second chance, the play ends lost.
    Frame();
    // The loss arrives after a single frame, without the delays that follow a win.
    EXPECT_EQ(FinishedWith, std::optional<bool>(false));
    EXPECT_TRUE(Scores.empty());
}

} // namespace
} // namespace heist::testing
