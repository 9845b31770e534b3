// Both forms played alone by the scripted player, headless: every level is
// won by its drags and lost without them, and each obstacle's own drags are
// needed (his pose at the jump touches its beams). The run's order: taps
// before the vault shot do nothing, every limb safe gives time back before
// the landing, the finish scores 180 once and ends the play 0.6 s later,
// the vertical rig follows the thief exactly, a catch counts once, the
// first outcome holds, and two fingers drag two limbs at once. The
// player's tap starts the run past whatever floats over the tap area.
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "tests/content/minigames/DodgeThief/DodgeThiefFixture.h"
#include "tests/support/ScreenCover.h"

#include <string>

namespace heist::testing {
namespace {

using DodgeThiefPlay = DodgeThiefFixture;

// One authored level with its index within its own form and the number of obstacles a winning run
// must meet.
struct LevelCase {
    const char* Name;
    DT::LevelType Type;
    int Level;
    int Obstacles;
};
constexpr LevelCase Levels[] = {{"Run1", DT::LevelType::Horizontal, 0, 2},
                                {"Run2", DT::LevelType::Horizontal, 1, 3},
                                {"Slide1", DT::LevelType::Vertical, 0, 1},
                                {"Slide2", DT::LevelType::Vertical, 1, 2}};

// Wins all four levels in one test, starting a new engine for each.
TEST_F(DodgeThiefPlay, EveryLevelIsWonByItsDragsAndScoresOneHundredEightyOnce) {
    for (const LevelCase& c : Levels) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        // The recorders are members of the fixture and survive the restart; without this the
        // second level would find the first one's win and stop at once.
        Outcomes.clear();
        Scores.clear();
        Start(c.Type, c.Level);
        MakePlayer(true);
        ASSERT_NE(_player->Plan(), nullptr);
        EXPECT_EQ(int(_player->Plan()->Obstacles.size()), c.Obstacles);
        ASSERT_TRUE(Play([&] { return !Outcomes.empty(); }));
        EXPECT_EQ(Outcomes, std::vector<bool>{true});
        // Comparing with a list of one element also fails on a second score, not only on a wrong
        // sum.
        EXPECT_EQ(Scores, std::vector<int>{180});
        EXPECT_EQ(_player->ObstaclesMet(), c.Obstacles);
        EXPECT_FALSE(Thief()->IsCaught);
        // The slow motion of the jumps must not outlast the level.
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

// Shows that no obstacle can be passed by luck. It plays each level once without drags and once
// for each obstacle left out, which makes 3 + 4 + 2 + 3 = 12 plays.
TEST_F(DodgeThiefPlay, WithoutDragsOrWithoutOneObstaclesDragsTheBeamsCatchHimThere) {
    for (const LevelCase& c : Levels) {
        // -1 stands for a play with no drags at all; from 0 up it is the index of the obstacle to
        // leave alone.
        for (int skipped = -1; skipped < c.Obstacles; ++skipped) {
            SCOPED_TRACE(std::string(c.Name) +
                         (skipped < 0 ? " no drags" : " skipping obstacle " + std::to_string(skipped)));
            TearDown();
            SetUp();
            Outcomes.clear();
            Scores.clear();
            Start(c.Type, c.Level);
            auto& player = MakePlayer(skipped >= 0);
            if (skipped >= 0) player.SkipObstacle(skipped);
            ASSERT_TRUE(Play([&] { return Thief()->IsCaught; }));
            // Without drags the first obstacle catches him, so 1 is met. Skipping index 1 lets him
            // pass the first and fall to the second, so 2 are met.
            EXPECT_EQ(player.ObstaclesMet(), skipped < 0 ? 1 : skipped + 1)
                << "caught at the obstacle left alone";
            EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "a catch ends the slow motion";
            // The loss is reported some time after the catch, so it is awaited apart from it.
            ASSERT_TRUE(StepUntil([&] { return !Outcomes.empty(); }, 3.0));
            EXPECT_EQ(Outcomes, std::vector<bool>{false}) << "alone, without a popup, the caught run is lost";
            EXPECT_TRUE(Scores.empty());
        }
    }
}

TEST_F(DodgeThiefPlay, TapsBeforeTheVaultShotEndsDoNothing) {
    Start(DT::LevelType::Horizontal, 0);
    // Five taps spread over the opening shot, so that one lucky moment does not decide the test.
    for (int i = 0; i < 5; ++i) {
        _engine->Tap();
        Frames(4);
    }
    EXPECT_FALSE(Thief()->TapText->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(Thief()->CurrentSpeed(), 0.0f);
    ASSERT_TRUE(WaitForPrompt());
    // Still exactly 0 when the prompt comes, so the early taps were not stored and played back
    // later.
    EXPECT_EQ(Thief()->GetTransform()->Position().x, 0.0f) << "no tap has started him";
    _engine->Tap();
    Frames(2);
    EXPECT_EQ(Thief()->CurrentSpeed(), DTC::RunSpeed);
    Seconds(0.5);
    EXPECT_GT(Thief()->GetTransform()->Position().x, 0.3f) << "after the prompt, a tap starts the run";
}

TEST_F(DodgeThiefPlay, TheScriptedTapStartsTheRunPastWhatCoversTheTapArea) {
    struct Case {
        const char* Name;
        DT::LevelType Type;
        float From, To;
        // -1 also makes the loop below run zero times, so those cases go straight to playing under
        // the cover.
        int CoveredFrames; // then the cover goes; -1: it stays
    };
    const Case cases[] = {{"the middle covered, a run", DT::LevelType::Horizontal, 0.4f, 0.6f, -1},
                          {"the middle covered, a slide", DT::LevelType::Vertical, 0.4f, 0.6f, -1},
                          {"all covered for a second", DT::LevelType::Vertical, 0.0f, 1.0f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        Outcomes.clear();
        Start(c.Type, 0);
        ASSERT_TRUE(WaitForPrompt());
        // The band's edges are shares of the screen: 0.4 to 0.6 leaves room to tap on both sides,
        // 0 to 1 leaves none.
        PressCatcher* cover = CoverScreenBand(c.From, c.To);
        engine::Ref<engine::GameObject> coverRoot(Cover(cover));
        MakePlayer(true);
        for (int i = 0; i < c.CoveredFrames; ++i) {
            Frame();
            _player->Step();
        }
        if (c.CoveredFrames >= 0) {
            // With the whole screen covered the player has stepped 60 times and he still stands.
            // Only then is the cover taken away.
            EXPECT_EQ(Thief()->CurrentSpeed(), 0.0f) << "nowhere to tap yet";
            coverRoot->SetActive(false);
        }
        ASSERT_TRUE(Play([&] { return Thief()->CurrentSpeed() > 0; }, 3.0)) << "the run never started";
        if (c.CoveredFrames < 0) {
            // Starting the run is not enough: a press on the cover would mean the tap was aimed at
            // it.
            EXPECT_EQ(cover->Presses, 0) << "the tap went round the cover";
        }
        coverRoot->SetActive(false); // the limbs' handles may lie under it
        ASSERT_TRUE(Play([&] { return !Outcomes.empty(); }));
        EXPECT_EQ(Outcomes, std::vector<bool>{true});
    }
}

TEST_F(DodgeThiefPlay, EveryLimbSafeGivesTimeBackAtOnceBeforeTheLanding) {
    Start(DT::LevelType::Horizontal, 0);
    MakePlayer(true);
    ASSERT_TRUE(Play([&] { return Thief()->IsControlling(); }));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.4f) << "the jump slows time";
    // Time can return to full speed for more than one reason, so the next check, that he is still
    // under control, rules out the landing as the cause.
    ASSERT_TRUE(Play([&] { return engine::Time::TimeScale() == 1.0f; }, 20.0));
    EXPECT_TRUE(Thief()->IsControlling()) << "he has not landed yet";
    for (int i = 0; i < DTC::LimbCount; ++i) {
        EXPECT_TRUE(Limb(i)->IsSafe) << i;
        // Once all limbs are clear of the beams they are disabled, so a late drag cannot undo the
        // pose before he lands.
        EXPECT_FALSE(Limb(i)->Enabled) << "limb " << i << " is locked";
    }
    EXPECT_EQ(HapticCount(engine::HapticPattern::LightImpact), 2) << "the tap, then every limb safe";
    // Read at the moment time came back, to show that he goes on moving until the landing.
    float x = Thief()->GetTransform()->Position().x;
    ASSERT_TRUE(Play([&] { return !Thief()->IsControlling(); }, 5.0));
    EXPECT_GT(Thief()->GetTransform()->Position().x, x) << "he ran on at full speed to the landing";
}

// Plays the three-obstacle level and measures the gap between score and outcome.
TEST_F(DodgeThiefPlay, ThreeObstaclesCountThenTheFinishScoresOnceAndEndsSixTenthsOfASecondLater) {
    Start(DT::LevelType::Horizontal, 1);
    MakePlayer(true);
    ASSERT_TRUE(Play([&] { return !Scores.empty(); }));
    EXPECT_EQ(Rig()->PassedObstacles(), 3);
    for (auto& obstacle : Rig()->_laserObstacleBehaviours)
        EXPECT_FALSE(obstacle->GetGameObject()->ActiveSelf()) << "each obstacle passed is hidden";
    EXPECT_EQ(HapticCount(engine::HapticPattern::Success), 1) << "the vault opened";
    double scored = ScoredAt;
    ASSERT_TRUE(StepUntil([&] { return !Outcomes.empty(); }, 2.0));
    // Both times are scaled game time. The outcome is noticed on a whole frame, so the gap may be
    // off by up to two steps.
    EXPECT_NEAR(engine::Time::ScaledTimeAsDouble() - scored, 0.6, 2 * Dt);
    // A stray count after the finish, and a catch, change nothing now.
    Rig()->ObstaclePassed();
    // Called by hand, the way the clips' events would call them. The second that follows is longer
    // than the 0.6 s ending, so a second outcome would have time to show.
    Thief()->ShowRewarded();
    Seconds(1.0);
    EXPECT_EQ(Scores, std::vector<int>{180});
    EXPECT_EQ(Outcomes, std::vector<bool>{true});
}

// Raises both level events by hand, in one order and then the other, with no player. Success first
// gives one win with its score; death first gives one loss and no score.
TEST_F(DodgeThiefPlay, TheFirstOutcomeHoldsAndTheOtherIsLoggedAndIgnored) {
    Start(DT::LevelType::Horizontal, 0);
    // Made before the events are raised, so the message about the ignored one is caught.
    engine::LogCapture log;
    Level()->OnSuccess.Raise();
    Level()->OnDeath.Raise();
    Seconds(1.0);
    EXPECT_EQ(Scores, std::vector<int>{180});
    EXPECT_EQ(Outcomes, std::vector<bool>{true});
    EXPECT_EQ(Game()->DecidedOutcome(), DT::DodgeThiefMinigameManager::Outcome::Success);
    EXPECT_TRUE(log.Contains("the run has already ended; the catch is ignored"));

    // The second half needs a new game, since an outcome once decided stays for that instance.
    TearDown();
    SetUp();
    Outcomes.clear();
    Scores.clear();
    Start(DT::LevelType::Vertical, 0);
    engine::LogCapture log2;
    Level()->OnDeath.Raise();
    Level()->OnSuccess.Raise();
    Seconds(1.0);
    EXPECT_EQ(Outcomes, std::vector<bool>{false});
    EXPECT_TRUE(Scores.empty()) << "a success after the catch scores nothing";
    EXPECT_TRUE(log2.Contains("the run has already ended; the success is ignored"));
}

TEST_F(DodgeThiefPlay, ABeamCatchesHimOnceAndLaterContactsChangeNothing) {
    Start(DT::LevelType::Horizontal, 0);
    MakePlayer(false);
    ASSERT_TRUE(Play([&] { return Thief()->IsCaught; }));
    float x = Thief()->GetTransform()->Position().x;
    int caught = 0;
    // Attached when IsCaught is already true and still expected to be called once: OnCaught is
    // raised later than the catch itself.
    Thief()->OnCaught.Attach([&] { ++caught; });
    // More of his limbs sweep through the beams as the shock plays out.
    ASSERT_TRUE(StepUntil([&] { return !Outcomes.empty(); }, 3.0));
    EXPECT_EQ(caught, 1);
    EXPECT_EQ(Outcomes, std::vector<bool>{false});
    // His x was taken at the catch and must be the same after the loss, so the run stopped at the
    // beam.
    EXPECT_FLOAT_EQ(Thief()->GetTransform()->Position().x, x) << "a caught thief does not move";
}

TEST_F(DodgeThiefPlay, TheVerticalRigMovesDownExactlyWithTheThief) {
    Start(DT::LevelType::Vertical, 0);
    MakePlayer(true);
    ASSERT_TRUE(Play([&] { return Thief()->IsRunning && Thief()->CurrentSpeed() > 0; }));
    auto* rig = Thief()->_cameraAnimator->GetTransform();
    // Steps are compared, not positions, because the rig may keep a fixed distance from him. The
    // check that he moves down on each frame keeps two objects at rest from passing.
    for (int i = 0; i < 60; ++i) {
        engine::Vector3 thiefBefore = Thief()->GetTransform()->Position(), rigBefore = rig->Position();
        Frame();
        _player->Step();
        engine::Vector3 thiefStep = Thief()->GetTransform()->Position() - thiefBefore;
        engine::Vector3 rigStep = rig->Position() - rigBefore;
        ASSERT_NEAR(rigStep.y, thiefStep.y, 1e-5f) << "frame " << i;
        ASSERT_LT(thiefStep.y, 0.0f);
        ASSERT_EQ(rigStep.x, 0.0f);
    }
}

TEST_F(DodgeThiefPlay, TwoFingersDragTwoLimbsAtOnceEachOnlyItsOwn) {
    Start(DT::LevelType::Horizontal, 0);
    // A losing player starts the run but drags nothing. After this Play it is not stepped again,
    // so the injected touches alone move the limbs.
    MakePlayer(false);
    ASSERT_TRUE(Play([&] { return Thief()->IsControlling() && AllLimbsEnabled(); }));
    auto* camera = Game()->MiniGameCamera();
    // Gives the point on the screen where a finger has to land to grab that limb's handle.
    auto screen = [&](int limb) {
        engine::Vector3 p = camera->WorldToScreenPoint(Limb(limb)->ConrolPoint->GetTransform()->Position());
        return engine::Vector2(p.x, p.y);
    };
    engine::Vector3 arm = Limb(0)->_target->LocalPosition(), leg = Limb(2)->_target->LocalPosition();
    engine::Vector3 otherArm = Limb(1)->_target->LocalPosition();
    engine::Vector2 a = screen(0), b = screen(2);
    // Both touches begin before the same frame, so neither finger has the screen to itself first.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, a);
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, b);
    Frame();
    // Five moves of 10 px make 50 px. The targets are expected to move by 0.5, which is 0.01 for
    // each pixel, down for the arm and along x for the leg.
    for (int i = 0; i < 5; ++i) {
        a = a + engine::Vector2(0, -10);
        b = b + engine::Vector2(10, 0);
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, a);
        engine::Input::InjectTouch(1, engine::TouchPhase::Moved, b);
        Frame();
    }
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, a);
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, b);
    Frame();
    engine::Vector3 armNow = Limb(0)->_target->LocalPosition(), legNow = Limb(2)->_target->LocalPosition();
    EXPECT_NEAR(armNow.y - arm.y, -0.5f, 1e-3f) << "the first finger pulled the arm down 50 px";
    // The other axis must stay put for each limb; a mix-up of the two fingers would show here as a
    // sideways move.
    EXPECT_NEAR(armNow.x, arm.x, 1e-4f);
    EXPECT_NEAR(legNow.x - leg.x, 0.5f, 1e-3f) << "the second finger moved the leg ahead 50 px";
    EXPECT_NEAR(legNow.y, leg.y, 1e-4f);
    // Exact equality, with no tolerance: this limb must not have been written to by either drag.
    EXPECT_EQ(Limb(1)->_target->LocalPosition(), otherArm) << "a limb no finger held stays";
}

} // namespace
} // namespace heist::testing
