// The run's outcome: the stumble table up to the dog's attack, the finish
// scoring once, the shared ending, the tutorial points' slow motion, the
// obstacles' hit or pass, the level index and the skin sets.
#include "engine/log/Log.h"
#include "tests/minigames/DogEscape/DogEscapeRig.h"

namespace heist::testing {
namespace {

using DogEscapeOutcome = DogEscapeRig;

// The mistake counter starts at -2, so the first stumble makes it -1 and the sixth makes it 4,
// where the run is over. The dog holds -7 for two stumbles and then steps to -5, -3.5 and -2.
TEST_F(DogEscapeOutcome, FiveStumblesAreSurvivedWithTheDogSteppingInAndTheSixthLetsItCatchHim) {
    // The obstacles are listed before StartRun, which builds the run from them. They stand 70
    // apart, from 60 to 410.
    for (int i = 0; i < 6; ++i)
        RigTrack().Obstacles.push_back({60.0f + 70.0f * float(i)});
    StartRun();
    struct Row {
        int Mistake;
        float DogZ;
    } table[] = {{-1, -7}, {0, -7}, {1, -5}, {2, -3.5f}, {3, -2}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("stumble " + std::to_string(i + 1));
        ASSERT_TRUE(StepUntil([&] { return Obstacle(i)->isActivated; }, 5.0));
        // The dog needs a moment to reach its new place, so its position is read 0.3 s after the
        // hit.
        Seconds(0.3);
        EXPECT_EQ(Controller()->CurrentMistake(), table[i].Mistake);
        EXPECT_NEAR(DogModelZ(), table[i].DogZ, 1e-3f);
        EXPECT_EQ(HapticCount(engine::HapticPattern::Failure), i + 1);
        EXPECT_FALSE(Controller()->IsGameOver());
        EXPECT_GT(Movement()->CurrentSpeed(), 0.0f) << "he keeps running";
    }
    ASSERT_TRUE(StepUntil([&] { return Obstacle(5)->isActivated; }, 5.0));
    // No time is stepped between the sixth hit and these checks: the game over, the stop and the
    // end of the following come with the hit itself.
    EXPECT_EQ(Controller()->CurrentMistake(), 4);
    EXPECT_TRUE(Controller()->IsGameOver());
    EXPECT_EQ(Movement()->CurrentSpeed(), 0.0f);
    EXPECT_FALSE(Dog()->IsFollowing());
    EXPECT_EQ(HapticCount(engine::HapticPattern::Failure), 6);
    Seconds(0.7);
    EXPECT_NEAR(DogModelZ(), 5.0f, 1e-3f) << "the dog lunged to its attack point";
    EXPECT_NEAR(Movement()->GetTransform()->LocalPosition().y, Player()->_groundLocalHeight, 1e-3f);
    EXPECT_TRUE(Outcomes.empty());
    // Together with the 0.7 s above this makes 1.9 s since the catch, just short of the 2 s wait.
    // The next 0.2 s goes past it.
    Seconds(1.2);
    EXPECT_TRUE(Outcomes.empty()) << "the second chance waits 2 s";
    Seconds(0.2);
    EXPECT_EQ(Outcomes, std::vector<bool>{false}) << "alone, without a popup, the caught run is lost";
    EXPECT_TRUE(Scores.empty());
}

TEST_F(DogEscapeOutcome, TheFinishScoresThreeHundredOnceAndFinishesTwoPointFifteenSecondsLater) {
    RigTrack().FinishAt = 80.0f;
    StartRun();
    // The score comes as soon as the run is finished, while the outcome follows later, so the two
    // lists are checked at different times.
    ASSERT_TRUE(StepUntil([&] { return Controller()->IsFinished(); }, 5.0));
    EXPECT_EQ(Scores, std::vector<int>{300});
    EXPECT_EQ(HapticCount(engine::HapticPattern::Success), 1);
    EXPECT_EQ(Movement()->CurrentSpeed(), 0.0f);
    // The finish again, and then the fail: neither counts.
    Controller()->FinishTheGame();
    Controller()->Fail();
    EXPECT_EQ(Scores, std::vector<int>{300});
    EXPECT_FALSE(Controller()->IsGameOver());
    EXPECT_EQ(HapticCount(engine::HapticPattern::Failure), 0);
    // The outcome is due at 2.15 s: at 2.1 s the list must still be empty, and at 2.2 s it must
    // hold one win.
    Seconds(2.1);
    EXPECT_TRUE(Outcomes.empty());
    Seconds(0.1);
    EXPECT_EQ(Outcomes, std::vector<bool>{true});
    engine::Vector3 target = Controller()->CurrentLevel()->FinishCharacterTargetPos()->Position();
    EXPECT_LT(engine::Vector3::Distance(Player()->ModelParent()->Position(), target), 0.01f)
        << "he walked to the finish point";
    // The extra time would show a second outcome if the repeated finish or the fail had queued
    // one.
    Seconds(3.0);
    EXPECT_EQ(Outcomes, std::vector<bool>{true});
}

TEST_F(DogEscapeOutcome, AFinishAfterTheFailIsIgnored) {
    StartRun();
    // Whichever ending comes first holds. After the fail the finish neither scores nor marks the
    // run finished, and 2.5 s later a single loss is reported.
    Controller()->Fail();
    Controller()->FinishTheGame();
    EXPECT_TRUE(Scores.empty());
    EXPECT_FALSE(Controller()->IsFinished());
    Seconds(2.5);
    EXPECT_EQ(Outcomes, std::vector<bool>{false});
}

TEST_F(DogEscapeOutcome, AnObstacleIsHitOrPassedOnceEach) {
    struct Case {
        const char* Name;
        bool Jump;
    } cases[] = {{"run into it", false}, {"jump over it", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Recorded haptics carry over from one case to the next, so they are cleared to let the
        // counts below start from zero.
        engine::Haptics::ClearRecorded();
        RigTrack().Obstacles = {{60}};
        StartRun();
        if (c.Jump) {
            // The tap comes at 40, which is 20 before the obstacle, so he is in the air when he
            // gets there.
            ASSERT_TRUE(RunTo(40.0f));
            Tap();
        }
        ASSERT_TRUE(RunTo(120.0f));
        auto* pass = Track()->Find("Obstacle0/Pass")->GetComponent<DE::Triggers::ObstaclePassTrigger>();
        // Exactly one of the two triggers may fire, the obstacle itself or the pass above it.
        // After a clean jump the counter still has its starting value of -2.
        EXPECT_EQ(Obstacle(0)->isActivated, !c.Jump);
        EXPECT_EQ(pass->isActivated, c.Jump);
        EXPECT_TRUE(ObstacleInState(0, c.Jump ? "Top" : "Hit"));
        EXPECT_EQ(Controller()->CurrentMistake(), c.Jump ? -2 : -1);
        EXPECT_EQ(HapticCount(engine::HapticPattern::Failure), c.Jump ? 0 : 1);
        // The pass plays SoftImpact at once; its echo 0.08 s later falls
        // inside the haptic facade's 0.2 s lock and is dropped there.
        EXPECT_EQ(HapticCount(engine::HapticPattern::SoftImpact), c.Jump ? 1 : 0);
    }
}

TEST_F(DogEscapeOutcome, AStumbleEndsTheSlowMotionWithoutTheSuccessHaptic) {
    // The point reaches from 20 to 70 and the obstacle stands at 60, so he stumbles inside the
    // point, and it is the stumble that ends the slow motion, not his leaving.
    RigTrack().Tutorials = {{TutorialType::FirstJump, 20, 70}};
    RigTrack().Obstacles = {{60}};
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Controller()->IsTutorialStarted(); }, 3.0));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    ASSERT_TRUE(StepUntil([&] { return Obstacle(0)->isActivated; }, 10.0));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Controller()->IsTutorialStarted());
    EXPECT_EQ(HapticCount(engine::HapticPattern::Success), 0);
}

// The point's Success haptic comes in the same frame as the jump's
// MediumImpact (or the double jump's HeavyImpact) and the haptic facade's
// lock drops it: what the player feels is the jump.
TEST_F(DogEscapeOutcome, AJumpInsideAFirstJumpPointEndsTheSlowMotion) {
    // He taps at 30, well before the point's end at 58, so only the jump can have brought the time
    // scale back to 1.
    RigTrack().Tutorials = {{TutorialType::FirstJump, 20, 58}};
    StartRun();
    ASSERT_TRUE(RunTo(30.0f));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    Tap();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Controller()->IsTutorialStarted());
    EXPECT_EQ(HapticCount(engine::HapticPattern::MediumImpact), 1);
}

TEST_F(DogEscapeOutcome, ADoubleJumpPointEndsOnlyWithADoubleJump) {
    RigTrack().Tutorials = {{TutorialType::DoubleJump, 20, 120}};
    StartRun();
    ASSERT_TRUE(RunTo(25.0f));
    EXPECT_EQ(Controller()->CurrentTutorialType(), TutorialType::DoubleJump);
    Tap();
    // After 16 frames he is still in the air from the first tap, so the second tap counts as a
    // double jump. A tap after landing would be another jump from the ground and would not end the
    // point.
    Frames(16);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f)
        << "a jump from the ground is not what this point teaches";
    EXPECT_TRUE(Controller()->IsTutorialStarted());
    Tap();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Controller()->IsTutorialStarted());
    EXPECT_EQ(HapticCount(engine::HapticPattern::HeavyImpact), 1);
}

TEST_F(DogEscapeOutcome, LeavingAPointEndsTheSlowMotionEvenWhenItsEntryWasIgnored) {
    RigTrack().Tutorials = {{TutorialType::FirstJump, 20, 40}};
    StartRun();
    ASSERT_TRUE(RunTo(30.0f));
    ASSERT_TRUE(Controller()->IsTutorialStarted());
    // At 45 he is past the point's end at 40. The time scale returns to 1, but without a jump
    // there is no Success haptic.
    ASSERT_TRUE(RunTo(45.0f)) << "left without jumping";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(HapticCount(engine::HapticPattern::Success), 0);

    // Back before the point, with another point's slow motion running: the
    // fired trigger ignores his entry, but his leaving still ends it.
    Capsule()->SetEnabled(false);
    // He is moved with his capsule off, and one frame passes before it is on again, so the move
    // back does not count as touching the point.
    Movement()->GetTransform()->SetPosition({0, 0.08f, 5});
    Frame();
    Capsule()->SetEnabled(true);
    // Another type is started by hand, so the checks can tell whether the fired trigger started
    // its own FirstJump over it.
    Controller()->TutorialStart(TutorialType::DoubleJump);
    ASSERT_TRUE(RunTo(30.0f));
    EXPECT_TRUE(Controller()->IsTutorialStarted());
    EXPECT_EQ(Controller()->CurrentTutorialType(), TutorialType::DoubleJump)
        << "the entry did not restart it";
    ASSERT_TRUE(RunTo(45.0f));
    EXPECT_FALSE(Controller()->IsTutorialStarted());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(DogEscapeOutcome, DeactivationMidTutorialRestoresTheTimeScaleSavedAtActivation) {
    RigTrack().Tutorials = {{TutorialType::FirstJump, 20, 58}};
    // The scale is set before StartRun because activation is when it is saved. A value other than
    // 1 shows that the saved scale comes back and not simply the normal one.
    engine::Time::SetTimeScale(0.8f);
    StartRun();
    ASSERT_TRUE(RunTo(30.0f));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    Game()->DeActivateMiniGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.8f);
}

TEST_F(DogEscapeOutcome, LevelIndexSevenOfTwoTracksPlaysTheSecond) {
    // An index beyond the list is brought back into it: with two tracks, 7 ends at index 1, which
    // is TrackB.
    Start(7);
    EXPECT_EQ(Track()->Name, "TrackB");
}

TEST_F(DogEscapeOutcome, ASkinItemWithoutASetFallsBackToTheDefaultSet) {
    Start();
    auto* plain = Controller()->_defaultPlayerController.Get();
    auto* rewarded = Controller()->_rewardedPlayerController.Get();
    // The rewarded set goes first, so the second case has to switch back from it to the default.
    // Items without a set, zero and negative numbers all lead to the default set.
    struct Case {
        int Item;
        DE::PlayerController* Driven;
    } cases[] = {{1, rewarded}, {2, plain}, {-1, plain}, {0, plain}};
    for (auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.Item));
        Controller()->ChooseSkin(c.Item);
        EXPECT_EQ(Controller()->CurrentPlayer(), c.Driven);
        // Just one of the two players may be active at a time, the one being driven.
        EXPECT_EQ(plain->GetGameObject()->ActiveSelf(), c.Driven == plain);
        EXPECT_EQ(rewarded->GetGameObject()->ActiveSelf(), c.Driven == rewarded);
    }
}

TEST_F(DogEscapeOutcome, FewerThanFourFollowerPointsClampTheDogsSteps) {
    // The dog has only the points at -7 and -5. After five stumbles the counter is 3, where the
    // full table has the dog at -2, but here it stays at the last point, -5. The stumbles are
    // still counted in full.
    RigTrack().FollowerPoints = 2;
    for (int i = 0; i < 5; ++i)
        RigTrack().Obstacles.push_back({60.0f + 70.0f * float(i)});
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Obstacle(4)->isActivated; }, 20.0));
    Seconds(0.3);
    EXPECT_EQ(Controller()->CurrentMistake(), 3);
    EXPECT_NEAR(DogModelZ(), -5.0f, 1e-3f) << "steps past the last point stay at it";
}

TEST_F(DogEscapeOutcome, AnEmptyTrackListIsLoggedAndBuildsNothing) {
    Start();
    // The list is emptied after a normal start, so Init(0) meets no tracks while an older one is
    // still built. That track must stay, and no run may begin.
    Controller()->_levels.clear();
    Controller()->Init(0);
    EXPECT_NE(Controller()->CurrentLevel(), nullptr) << "the track already built stays";
    EXPECT_FALSE(Controller()->IsRunning());
}

} // namespace
} // namespace heist::testing
