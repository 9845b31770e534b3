// A capture at every phase of a walk ends the run the same way: drawing
// off for good, time back to 1, no stage advance and no success; the
// minigame hears OnCaught once, 0.3 s later.
#include "tests/content/minigames/DrawEscape/DrawEscapeFixture.h"

namespace heist::testing {
namespace {

// Brings a running level to a chosen moment, lets a police catch the thief and checks what the run
// settles into. The first test repeats this for a table of moments, each on a freshly started
// level. The second catches him between the finish of the last stage and the end of the minigame,
// and the third lets the losing script lead him into a radar. Events attached before the capture
// supply the counts and times that are compared afterwards.
class DrawEscapeCapture : public DrawEscapeFixture {};

TEST_F(DrawEscapeCapture, ACaptureAtAnyPhaseOfTheWalkEndsTheRunAsLost) {
    struct Case {
        const char* Name;
        // Brings the level (2, "In disguise") to the phase; returns the police that catches.
        std::function<int(DrawEscapeCapture&)> Reach;
        // The stage index expected just before the capture, and still expected two seconds after
        // it.
        int Stage;
    };
    const Case cases[] = {
        {"while drawing",
         [](DrawEscapeCapture& t) {
             t.Press();
             t.DragTo(0, -1.5f, -4);
             return 0;
         },
         0},
        {"halfway along a leg",
         [](DrawEscapeCapture& t) {
             t.Press();
             // The node is handed straight to the drawer's contact handler, so the path does not
             // depend on where a drag passes; the lift then starts the walk.
             t.Drawer()->OnTriggerEnter(t.NodeNear(0, -3.5f, -4));
             t.Lift();
             t.Seconds(0.5);
             EXPECT_TRUE(t.Thief()->Traversing);
             return 0;
         },
         0},
        {"on the last leg to the door",
         [](DrawEscapeCapture& t) {
             t.Thief()->HasKey = true;
             t.StandAtDoor(0);
             // Put 1.2 units back from the door, he has a leg left to walk once the door ends the
             // drawing.
             t.Thief()->GetTransform()->SetPosition(t.ThiefAt() - engine::Vector3(0, 0, 1.2f));
             t.Press();
             t.Drawer()->OnTriggerEnter(t.NodeNear(0, 1.5f, 4));
             t.Drawer()->OnTriggerEnter(t.Door(0)->GetComponent<engine::Collider>());
             t.StepUntil([&] { return !t.Thief()->Traversing; }, 3);
             // A few frames past the end of the walk, with the unlocking not yet under way, which
             // the check below confirms.
             t.Frames(3);
             EXPECT_FALSE(t.Thief()->Unlocking);
             return 0;
         },
         0},
        {"while the door unlocks",
         [](DrawEscapeCapture& t) {
             t.Thief()->HasKey = true;
             t.StandAtDoor(0);
             // Collecting the door by hand skips the walk to it; he already holds the key and
             // stands there.
             t.Door(0)->OnCollected(t.Thief());
             t.Seconds(0.3);
             return 0;
         },
         0},
        {"on the walk out",
         [](DrawEscapeCapture& t) {
             t.Thief()->HasKey = true;
             t.StandAtDoor(0);
             t.Door(0)->OnCollected(t.Thief());
             t.Seconds(0.6 + 0.25);
             return 0;
         },
         0},
        {"while the camera moves to the next room",
         [](DrawEscapeCapture& t) {
             t.Thief()->HasKey = true;
             t.StandAtDoor(0);
             t.Door(0)->OnCollected(t.Thief());
             // The stage index changes before the camera has arrived, so a tenth of a second later
             // the move is still going on.
             t.StepUntil([&] { return t.Level()->CurrentStageIndex() == 1; }, 3);
             t.Seconds(0.1);
             return 1;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The test framework has already run SetUp once and will run TearDown once more at the
        // end, so this order keeps the pairs matched and gives each case a fresh level.
        TearDown();
        SetUp();
        Start(1);
        int caughtEvents = 0;
        // Stays -1 if the event never comes, which puts the time difference below far outside its
        // tolerance.
        double caughtAt = -1;
        Level()->OnCaught.Attach([&] {
            ++caughtEvents;
            caughtAt = engine::Time::ScaledTimeAsDouble();
        });
        int police = c.Reach(*this);
        // Guards the setup: if he were caught already, the checks after Catch would prove nothing
        // about this phase.
        ASSERT_FALSE(Thief()->IsCaught);
        ASSERT_EQ(Level()->CurrentStageIndex(), c.Stage);
        engine::Vector3 camera = Camera()->GetTransform()->Position();
        bool cameraMoving = c.Stage == 1;
        double at = engine::Time::ScaledTimeAsDouble();
        Catch(police);
        EXPECT_TRUE(Thief()->IsCaught);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(Drawer()->_enable);
        // Long enough for the delayed event to arrive, for a second one to show up if there were
        // one, and for the camera to come to rest.
        Seconds(2.0);
        EXPECT_EQ(caughtEvents, 1);
        EXPECT_NEAR(caughtAt - at, DE::DrawEscapeLevelManager::CaughtDelaySeconds, 2 * Dt);
        EXPECT_EQ(Level()->CurrentStageIndex(), c.Stage) << "no room is entered after a capture";
        EXPECT_FALSE(Drawer()->_enable) << "drawing stays off while he is caught";
        EXPECT_FALSE(StageAt(c.Stage).PathDrawer->_enable);
        // Empty means the minigame has not ended; a value tells whether it ended in success.
        ASSERT_TRUE(FinishedWith().has_value());
        EXPECT_FALSE(*FinishedWith());
        if (cameraMoving) {
            // A reset while the camera moves clears the floor but neither nudges nor hints.
            engine::Vector3 view = StageAt(1).CameraViewTransform->Position();
            // The capture does not stop the camera on its way: it still arrives at the second
            // room's view, so the position taken before the capture is no measure here.
            EXPECT_LT(Vector3Distance(Camera()->GetTransform()->Position(), view), 1e-3f);
            EXPECT_FALSE(StageAt(1).KeyParticle.IsAlive() && StageAt(1).KeyParticle->ActiveSelf());
        } else {
            EXPECT_LT(Vector3Distance(Camera()->GetTransform()->Position(), camera), 1e-3f)
                << "the nudge comes back where it started";
        }
    }
}

TEST_F(DrawEscapeCapture, ACaptureInTheMomentAfterTheLastDoorLeavesThePlayUnfinished) {
    Start(1);
    std::vector<int> scores;
    Game()->Scored.Attach([&](int amount, auto) { scores.push_back(amount); });
    ASSERT_TRUE(PlayUntilStage(1));
    // Without this the script could go on steering the thief while the test places him by hand.
    _player.reset();
    Thief()->HasKey = true;
    StandAtDoor(1);
    bool finishedStages = false;
    Level()->OnMinigameFinish.Attach([&] { finishedStages = true; });
    Door(1)->OnCollected(Thief());
    ASSERT_TRUE(StepUntil([&] { return finishedStages; }, 3));
    EXPECT_EQ(scores, std::vector<int>{DE::DrawEscapeMinigameManager::WinScore});
    Seconds(0.4);
    // The score is in but the result is not; the capture has to fall inside this gap for the test
    // to mean anything.
    ASSERT_FALSE(FinishedWith().has_value());
    Catch(1);
    Seconds(1.0);
    ASSERT_TRUE(FinishedWith().has_value());
    EXPECT_FALSE(*FinishedWith()) << "no success once he is caught, even after the last door";
    EXPECT_EQ(scores, std::vector<int>{DE::DrawEscapeMinigameManager::WinScore})
        << "the 180 stays reported, once";
}

TEST_F(DrawEscapeCapture, TheLosingScriptWalksTheThiefIntoARadar) {
    for (int level : {3, 1}) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        Start(level);
        PlayScript(false, 20);
        EXPECT_TRUE(Thief()->IsCaught);
        // Covers the 0.3 s between the capture and the minigame hearing of it.
        Seconds(0.5);
        ASSERT_TRUE(FinishedWith().has_value());
        EXPECT_FALSE(*FinishedWith());
    }
}

} // namespace
} // namespace heist::testing
