// The faults DrawEscape was built without: the slow drawing time outliving
// a capture or the minigame, drawing coming back to a caught thief, the
// first leg timed from the wrong place, a look rotation that tipped the
// thief, patrols and levels with nothing to walk, and delayed calls that
// outlived their minigame.
#include "tests/content/minigames/DrawEscape/DrawEscapeFixture.h"

#include "engine/log/Log.h"

namespace heist::testing {
namespace {

using DE::Collectable;

class DrawEscapeMends : public DrawEscapeFixture {
public:
    // Seconds from now until the thief stands still again.
    double WalkSeconds() {
        double from = engine::Time::ScaledTimeAsDouble();
        StepUntil([&] { return !Thief()->Traversing; }, 10);
        return engine::Time::ScaledTimeAsDouble() - from;
    }
};

TEST_F(DrawEscapeMends, TimeRunsAtFullSpeedAgainAfterACaptureAndWhenTheMinigameGoes) {
    Start(1);
    Press();
    DragTo(0, -1.5f, -4);
    ASSERT_EQ(engine::Time::TimeScale(), DE::DrawEscapePathDrawer::DrawingTimeScale);
    Catch(0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    TearDown();
    SetUp();
    Start(1);
    Press();
    DragTo(0, -1.5f, -4);
    ASSERT_EQ(engine::Time::TimeScale(), DE::DrawEscapePathDrawer::DrawingTimeScale);
    Game()->DeActivateMiniGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(DrawEscapeMends, NothingHandsTheDrawingBackToACaughtThief) {
    Start(1);
    Catch(0);
    ASSERT_FALSE(Drawer()->_enable);
    // Every road back to drawing: the hint's key feedback, the costume's
    // animation event, a reset, and the level's own key feedback.
    Thief()->ShowHint();
    Thief()->AnimatorEventTriggerController->EnableInputInvoker();
    Drawer()->Respawn();
    Level()->KeyFeedback();
    Seconds(1.0);
    EXPECT_FALSE(Drawer()->_enable);
    Press();
    DragTo(0, -2.5f, -4, 0.5);
    EXPECT_FALSE(Drawer()->_isDrawing);
    EXPECT_TRUE(Drawer()->Path->empty());
}

TEST_F(DrawEscapeMends, TheFirstLegOfAWalkIsTimedFromWhereTheThiefStands) {
    Start(1);
    // The level's first walk: one leg of 4 m takes 1 s (not the quarter second of a leg "of speed 1").
    Press();
    Drawer()->OnTriggerEnter(NodeNear(0, -3.5f, -4));
    Drawer()->OnTriggerEnter(StageAt(0).Key->GetComponent<engine::Collider>());
    Lift();
    EXPECT_NEAR(WalkSeconds(), 1.0, 2 * Dt);
    EXPECT_NEAR(ThiefAt().x, World(0, -3.5f, -4).x, 1e-3f);

    // A walk that comes back: 2 m up and the puff home again.
    Seconds(1.0);
    Press();
    Drawer()->OnTriggerEnter(NodeNear(0, -3.5f, -2));
    Lift();
    ASSERT_TRUE(
        StepUntil([&] { return !Thief()->Traversing && Drawer()->_enable && !Thief()->WillRespawn; }, 5));
    Seconds(1.0);
    ASSERT_NEAR(ThiefAt().z, World(0, -3.5f, -4).z, 1e-3f);
    // The next walk's first leg (2 m) is timed from here, not from the node he walked to last.
    Press();
    Drawer()->OnTriggerEnter(NodeNear(0, -1.5f, -4));
    Drawer()->OnTriggerEnter(StageAt(0).Key->GetComponent<engine::Collider>());
    Lift();
    EXPECT_NEAR(WalkSeconds(), 0.5, 2 * Dt);
}

TEST_F(DrawEscapeMends, TurningIsAPureHeadingAboutUp) {
    Start(1);
    struct Case {
        const char* Name;
        engine::Transform* Who;
        std::function<void(const engine::Vector3&)> Look;
    } cases[] = {
        {"the thief", Thief()->GetTransform(),
         [this](const engine::Vector3& p) { Thief()->FocusAndLookAtObj(Thief()->ToParentSpace(p), 0.2f); }},
        {"a police", Police(0)->GetTransform(),
         [this](const engine::Vector3& p) { Police(0)->FocusAndLookAtObj(p, 0.2f); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Vector3 from = c.Who->Position();
        // High above and off to the side: only the heading may change.
        c.Look(from + engine::Vector3(3, 8, 3));
        Seconds(0.3);
        engine::Quaternion q = c.Who->Rotation();
        EXPECT_NEAR(q.x, 0.0f, 1e-5f);
        EXPECT_NEAR(q.z, 0.0f, 1e-5f);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        EXPECT_NEAR(c.Who->EulerAngles().y, 45.0f, 0.05f);
        engine::Vector3 forward = c.Who->Forward();
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "he looks across the floor, not up";
    }
}

TEST_F(DrawEscapeMends, APatrollingPoliceWithoutPatrolPointsStandsStillAndSaysSo) {
    Start(0);
    engine::GameObject* go = engine::GameObject::Create("LostGuard", Room(0));
    auto* police = go->AddComponent<DE::DrawEscapePoliceBehaviour>();
    police->StartStatus = DE::StartStatus::Patrolling;
    engine::LogCapture log;
    police->Initialize();
    EXPECT_TRUE(log.Contains(
        "DrawEscapePoliceBehaviour: LostGuard should patrol but has no patrol points; it stands still",
        engine::LogLevel::Warning));
    EXPECT_FALSE(police->IsPatrolling);
    // The outfit change that sends holder police off must not break on it either.
    police->IsPatrolling = true;
    police->PatrolToNextPoint();
    Seconds(1.0);
    EXPECT_LT(Vector3Distance(go->GetTransform()->LocalPosition(), engine::Vector3::Zero()), 1e-5f);
}

TEST_F(DrawEscapeMends, AnEmptyLevelListOrStageListIsLoggedAndNothingPlays) {
    engine::LogCapture log;
    engine::Template empty = DEC::MakeMiniGameTemplate({});
    engine::Ref<engine::GameObject> root = engine::Instantiate(empty);
    auto* game = root->GetComponent<DE::DrawEscapeMinigameManager>();
    game->ActivateMiniGame(5, false);
    Frames(3);
    EXPECT_TRUE(log.Contains(DE::DrawEscapeMinigameManager::NoLevelsError, engine::LogLevel::Error));
    EXPECT_EQ(game->CurrentLevel(), nullptr);
    EXPECT_FALSE(game->IsFinished());

    engine::GameObject* bare = engine::GameObject::Create("BareLevel");
    auto* level = bare->AddComponent<DE::DrawEscapeLevelManager>();
    level->Initialize(nullptr, nullptr);
    level->LateInitialize();
    level->KeyFeedback();
    level->OutfitFeedback();
    Frames(3);
    EXPECT_TRUE(log.Contains("DrawEscapeLevelManager: BareLevel has no stages; nothing to play",
                             engine::LogLevel::Error));
    EXPECT_EQ(level->_currentStage, nullptr);
}

TEST_F(DrawEscapeMends, DelayedCallsEndWithTheMinigame) {
    Start(1);
    // The 0.6 s unlock and the 0.7 s outfit switch, both pending...
    Thief()->HasKey = true;
    Door(0)->OnCollected(Thief());
    Thief()->ChangeOutfit(Collectable::PoliceOutfit);
    Frame();
    ASSERT_GT(engine::Tween::Count(), 0u);
    // ...when the minigame is torn down.
    Game()->DeActivateMiniGame();
    engine::Object::Destroy(Game()->GetGameObject());
    Frame();
    EXPECT_EQ(engine::Tween::Count(), 0u) << "nothing of the minigame is left to run";
    engine::LogCapture log;
    Seconds(1.0);
    EXPECT_TRUE(log.Records().empty()) << "and nothing fires into the void";
}

} // namespace
} // namespace heist::testing
