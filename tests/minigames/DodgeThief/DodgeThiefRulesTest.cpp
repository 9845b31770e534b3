// DodgeThief's rules alone, without content: the drag maths, the two-bone
// solver, the safety count of one and two checkers, death zones that leave
// locked limbs alone, the rig's obstacle count, and the thief's choice.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/time/Time.h"
#include "minigames/DodgeThief/DodgeThiefBodyLaserChecker.h"
#include "minigames/DodgeThief/DodgeThiefBodyPartBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefCameraBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLaserContactChecker.h"
#include "minigames/DodgeThief/DodgeThiefLevelManager.h"
#include "minigames/DodgeThief/DodgeThiefMinigameManager.h"
#include "minigames/DodgeThief/InverseKinematicControl.h"
#include "minigames/DodgeThief/LaserObstacleBehaviour.h"
#include "minigames/DodgeThief/ThiefBodyController.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace heist::testing {
namespace {

namespace DT = MiniGame::DodgeThief_Minigame::DodgeThief_Scripts;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

TEST(DodgeThiefDrag, AHundredPixelsIsOneLocalUnitAndABoundPullsBackByFrameTimeTimesFifty) {
    // The rows share the bounds -2 to 2 for x and -1 to 1 for the other axis. With Horizontal set,
    // vertical pixels move y; without it they move z, and the axis left out keeps its starting
    // value. In the last row -500 pixels give y = -5, and 0.05 x 50 = 2.5 is clamped to 1, so the
    // whole excess is taken back and y ends at -1.
    struct Row {
        const char* Name;
        Vector3 From;
        Vector2 Pixels;
        bool Horizontal;
        float Dt;
        Vector3 Want;
    } rows[] = {
        {"right inside the bounds", {0, 0, 0}, {100, 0}, true, 1 / 60.0f, {1, 0, 0}},
        {"up inside the bounds", {0.2f, -0.5f, 0.3f}, {0, 50}, true, 1 / 60.0f, {0.2f, 0, 0.3f}},
        {"x-z plane", {0, 0.4f, 0}, {-30, 70}, false, 1 / 60.0f, {-0.3f, 0.4f, 0.7f}},
        // 1 past maxX (2): clamp01(0.4 / 60 x 50) = 0.333 of the way back.
        {"past the bound in slow motion", {2, 0, 0}, {100, 0}, true, 0.4f / 60.0f, {3 - 1 / 3.0f, 0, 0}},
        {"past the bound at full speed", {2, 0, 0}, {100, 0}, true, 1 / 60.0f, {3 - 50 / 60.0f, 0, 0}},
        {"a long frame snaps to the bound", {0, 0, 0}, {0, -500}, true, 0.05f, {0, -1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // DraggedPosition takes everything it needs as arguments, frame time included, so this
        // test runs without the engine harness.
        Vector3 got = DT::DodgeThiefBodyPartBehaviour::DraggedPosition(row.From, row.Pixels, row.Horizontal,
                                                                       -2, 2, -1, 1, row.Dt);
        EXPECT_NEAR(got.x, row.Want.x, 1e-4f);
        EXPECT_NEAR(got.y, row.Want.y, 1e-4f);
        EXPECT_NEAR(got.z, row.Want.z, 1e-4f);
    }
    // 0.67 beyond (slow motion) and 0.17 beyond (normal time).
    EXPECT_NEAR(
        DT::DodgeThiefBodyPartBehaviour::DraggedPosition({2, 0, 0}, {100, 0}, true, -2, 2, -1, 1, 0.4f / 60)
                .x -
            2,
        0.67f, 0.005f);
    // 100 pixels from x = 2 reach 3, 1 past the bound. At 1/60 s the pull is 50/60 = 0.833 of that
    // excess, which leaves 0.167 beyond.
    EXPECT_NEAR(
        DT::DodgeThiefBodyPartBehaviour::DraggedPosition({2, 0, 0}, {100, 0}, true, -2, 2, -1, 1, 1 / 60.0f)
                .x -
            2,
        0.17f, 0.005f);
}

// Gives each test its own engine and builds limbs by hand. Trigger callbacks are called directly
// instead of through physics, so a test decides exactly which checker meets which zone, and in
// what order.
class DodgeThiefRules : public ::testing::Test {
public:
    void SetUp() override { _engine = std::make_unique<EngineHarness>(); }
    void TearDown() override { _engine.reset(); }

    // A limb with `checkers` checkers, a handle and a safe zone and a death zone to touch them with.
    DT::DodgeThiefBodyPartBehaviour* MakeLimb(int checkers) {
        // Builds the limb in dependency order: target, handle and checkers are in place before
        // Initialize runs. Each call also makes new zones and points _safe, _death and _deathZone
        // at them, so InSafeZone and InDeathZone work only after a call to MakeLimb.
        GameObject* limbObject = GameObject::Create("Limb");
        auto* limb = limbObject->AddComponent<DT::DodgeThiefBodyPartBehaviour>();
        limb->_target = GameObject::Create("Target", limbObject)->GetTransform();
        limb->ConrolPoint = GameObject::Create("Handle", limb->_target->GetGameObject());
        for (int i = 0; i < checkers; ++i) {
            auto* checker = GameObject::Create("Check" + std::to_string(i), limbObject)
                                ->AddComponent<DT::DodgeThiefBodyLaserChecker>();
            // The link goes both ways: the checker knows its limb, and the limb lists its
            // checkers.
            checker->BodyPartBehaviour = limb;
            limb->_laserCheckers.push_back(checker);
        }
        limb->Initialize();
        limb->HandleRegisters(true);
        // The counter belongs to the fixture, so it adds up over all limbs a test makes until the
        // test resets it.
        limb->OnSafeReached.Attach([this] { ++SafeReached; });
        GameObject* safe = GameObject::Create("Safe");
        // The safe zone is recognised by its tag on a plain collider, while the death zone carries
        // a component of its own. That is why the two helpers below call OnTriggerStay on opposite
        // sides.
        safe->Tag = DT::DodgeThiefBodyLaserChecker::SafeZoneTag;
        _safe = safe->AddComponent<engine::BoxCollider>();
        GameObject* death = GameObject::Create("Death");
        _death = death->AddComponent<engine::BoxCollider>();
        _deathZone = death->AddComponent<DT::DodgeThiefLaserContactChecker>();
        return limb;
    }
    // The index i must be below the count given to MakeLimb.
    DT::DodgeThiefBodyLaserChecker* CheckerOf(DT::DodgeThiefBodyPartBehaviour* limb, int i) {
        return limb->_laserCheckers[size_t(i)].Get();
    }
    void InSafeZone(DT::DodgeThiefBodyLaserChecker* checker) { checker->OnTriggerStay(_safe); }
    // The zone's callback receives a collider of the checker's object, so one is added here. Each
    // call adds another, and a second call for the same checker leaves it with two.
    void InDeathZone(DT::DodgeThiefBodyLaserChecker* checker) {
        _deathZone->OnTriggerStay(checker->GetGameObject()->AddComponent<engine::BoxCollider>());
    }

    std::unique_ptr<EngineHarness> _engine;
    engine::Collider* _safe = nullptr;
    engine::Collider* _death = nullptr;
    DT::DodgeThiefLaserContactChecker* _deathZone = nullptr;
    int SafeReached = 0;
};

// An arriving checker turns the limb safe only if a different checker is marked at that moment.
// With both unmarked, the arrival of 0 only marks 0, and then 1 arrives, finds 0 marked and makes
// the limb safe. If 1 arrives twice, 0 is still unmarked both times, so the limb stays unsafe. A
// lone checker has no other to find.
TEST_F(DodgeThiefRules, ALimbTurnsSafeOnlyWhenAnotherOfItsCheckersIsStillMarked) {
    struct Row {
        const char* Name;
        int Checkers;
        std::vector<int> Unmarked; // by a death zone first
        std::vector<int> Arrivals; // checkers reaching the safe zone, in order
        std::vector<bool> SafeAfter;
    } rows[] = {
        {"one checker, unmarked: never again", 1, {0}, {0, 0}, {false, false}},
        {"two, both unmarked: the second arrival", 2, {0, 1}, {0, 1}, {false, true}},
        {"two, one unmarked: at once", 2, {0}, {0}, {true}},
        {"two, both unmarked, one arrives twice", 2, {0, 1}, {1, 1}, {false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // The framework calls SetUp once per test, not per row, so each row swaps the engine by
        // hand. The counter outlives that swap and is cleared separately.
        TearDown();
        SetUp();
        SafeReached = 0;
        auto* limb = MakeLimb(row.Checkers);
        // A death zone leaves a limb that is not enabled alone, so without this line no checker
        // would lose its mark.
        limb->Enabled = true;
        for (int i : row.Unmarked) {
            InDeathZone(CheckerOf(limb, i));
            EXPECT_FALSE(limb->IsSafe);
            // The checker's own exit and the zone's exit are both sent before the arrivals begin.
            // The death zone flag has to be down by then, because a checker inside a death zone
            // gets no mark from a safe zone.
            CheckerOf(limb, i)->OnTriggerExit(nullptr);
            _deathZone->OnTriggerExit(CheckerOf(limb, i)->GetGameObject()->GetComponent<engine::Collider>());
            EXPECT_FALSE(CheckerOf(limb, i)->IsOnDeathZone);
        }
        for (size_t k = 0; k < row.Arrivals.size(); ++k) {
            InSafeZone(CheckerOf(limb, row.Arrivals[k]));
            EXPECT_EQ(limb->IsSafe, bool(row.SafeAfter[k])) << "after arrival " << k;
        }
        // The event is compared with the state after the last arrival, which is enough because no
        // row turns safe earlier than that.
        EXPECT_EQ(SafeReached > 0, bool(row.SafeAfter.back()));
    }
}

TEST_F(DodgeThiefRules, DeathZonesLeaveLockedAndHiddenLimbsAloneAndACheckerInsideOneIsNeverSafe) {
    auto* limb = MakeLimb(2);
    auto* checker = CheckerOf(limb, 0);
    ASSERT_FALSE(limb->Enabled) << "hidden after set-up";
    // Checkers start out marked and the limb starts out safe, so the three checks that follow show
    // that the contact changed nothing.
    InDeathZone(checker);
    EXPECT_TRUE(checker->IsSafeArea);
    EXPECT_FALSE(checker->IsOnDeathZone);
    EXPECT_TRUE(limb->IsSafe);
    // The same contact is repeated with only this flag changed, so the difference in the result
    // comes from the flag alone.
    limb->Enabled = true;
    InDeathZone(checker);
    EXPECT_FALSE(checker->IsSafeArea);
    EXPECT_TRUE(checker->IsOnDeathZone);
    EXPECT_FALSE(limb->IsSafe);
    InSafeZone(checker);
    EXPECT_FALSE(checker->IsSafeArea) << "inside a death zone a safe zone does not count";
    EXPECT_FALSE(limb->IsSafe);
    // The landing marks every checker and hides the limb.
    limb->ResetSafety(true);
    // The marks are reset first and the limb is hidden second; hiding must leave the safety as the
    // reset set it.
    limb->SetActivation(false);
    EXPECT_TRUE(limb->IsSafe);
    EXPECT_FALSE(limb->Enabled);
    EXPECT_TRUE(CheckerOf(limb, 1)->IsSafeArea);
}

TEST_F(DodgeThiefRules, AnActivatedHandleTakesDragsOnlyAfterItHasGrown) {
    auto* limb = MakeLimb(2);
    limb->SetActivation(true);
    // Activation starts the growth of the handle, and the limb is enabled at its end, within 0.1
    // s, not in the call itself.
    EXPECT_FALSE(limb->Enabled);
    _engine->Seconds(0.1);
    EXPECT_TRUE(limb->Enabled);
    EXPECT_NEAR(limb->ConrolPoint->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    // Hidden while still growing: the grow's end must not unlock it.
    limb->SetActivation(false);
    // On and off follow each other with no frame between them. The wait of 0.2 s is longer than a
    // whole growth, so an end callback left over from it would have had time to enable the limb
    // again.
    limb->SetActivation(true);
    limb->SetActivation(false);
    _engine->Seconds(0.2);
    EXPECT_FALSE(limb->Enabled);
    EXPECT_NEAR(limb->ConrolPoint->GetTransform()->LocalScale().x, 0.0f, 1e-4f);
}

TEST(DodgeThiefSolver, TheBendAngleFollowsTheLawOfCosinesAndNeverStraightensTheLimb) {
    // At distance 0 the law of cosines divides by zero, 0/0 for equal bones and 0.2/0 for bones of
    // 0.6 and 0.4, so both cases must give a plain 0.
    EXPECT_EQ(DT::InverseKinematicControl::BendAngle(0.0f, 0.5f, 0.5f), 0.0f) << "a target at the root";
    EXPECT_EQ(DT::InverseKinematicControl::BendAngle(0.0f, 0.6f, 0.4f), 0.0f);
    // A distance beyond reach is cut to 0.999 of the two bones' sum. For 0.5 and 0.5 the cosine is
    // then 0.999, an angle of about 2.56 degrees, so the limb keeps a slight bend.
    float reach = 1.0f * 0.999f;
    float atReach = std::acos((reach * reach + 0.25f - 0.25f) / (2 * reach * 0.5f)) * 57.29578f;
    EXPECT_NEAR(DT::InverseKinematicControl::BendAngle(3.0f, 0.5f, 0.5f), atReach, 1e-3f) << "beyond reach";
    EXPECT_GT(atReach, 1.0f);
    // At a distance of the square root of 0.5 the bones meet at a right angle: the cosine is 0.5 /
    // 0.7071 = 0.7071, which is 45 degrees.
    EXPECT_NEAR(DT::InverseKinematicControl::BendAngle(std::sqrt(0.5f), 0.5f, 0.5f), 45.0f, 1e-3f);
}

class DodgeThiefSolverChain : public DodgeThiefRules {
public:
    // Builds an arm at the origin with upper arm, forearm and hand nested in that order, 0.5 apart
    // along z, so the full length is 1. The target and the elbow hint hang from the root and not
    // from the arm, so they stay put while the solver turns the bones.
    DT::InverseKinematicControl* MakeChain() {
        GameObject* root = GameObject::Create("Arm");
        auto* ik = root->AddComponent<DT::InverseKinematicControl>();
        GameObject* upper = GameObject::Create("Upper", root);
        GameObject* fore = GameObject::Create("Fore", upper);
        fore->GetTransform()->SetLocalPosition({0, 0, 0.5f});
        GameObject* hand = GameObject::Create("Hand", fore);
        hand->GetTransform()->SetLocalPosition({0, 0, 0.5f});
        ik->upperArm = upper->GetTransform();
        ik->forearm = fore->GetTransform();
        ik->hand = hand->GetTransform();
        ik->elbow = GameObject::Create("Hint", root)->GetTransform();
        ik->elbow->SetLocalPosition({0, 1, 0});
        ik->target = GameObject::Create("Target", root)->GetTransform();
        return ik;
    }
};

TEST_F(DodgeThiefSolverChain, TheHandReachesATargetInReachAndStopsShortOfOneBeyond) {
    auto* ik = MakeChain();
    // The first two targets lie about 0.68 and 0.73 from the root, within the 0.999 reach, so the
    // hand must land on them. The third is 2 away, so the hand stops at 0.999 and 1.001 remains.
    struct Row {
        Vector3 Target;
        float HandDistance; // from the target
    } rows[] = {{{0.6f, 0.1f, 0.3f}, 0}, {{0, -0.7f, 0.2f}, 0}, {{2, 0, 0}, 2 - 0.999f}};
    for (const Row& row : rows) {
        ik->target->SetLocalPosition(row.Target);
        ik->Solve();
        EXPECT_NEAR(Vector3::Distance(ik->hand->Position(), ik->target->Position()), row.HandDistance, 2e-3f);
        // The solver may turn the bones but not stretch them: the elbow stays 0.5 from the
        // shoulder for a target beyond reach as well.
        EXPECT_NEAR(Vector3::Distance(ik->upperArm->Position(), ik->forearm->Position()), 0.5f, 1e-4f);
    }
    // This reads the angle of the last solve, so the row beyond reach has to stay last in the
    // table.
    EXPECT_GT(ik->_angle, 1.0f) << "a target beyond reach leaves the 0.999 bend";
}

TEST_F(DodgeThiefSolverChain, TheHandTakesTheTargetsRotationOnlyWhenAsked) {
    auto* ik = MakeChain();
    ik->target->SetLocalPosition({0.3f, 0.3f, 0.3f});
    ik->target->SetLocalEulerAngles({0, 0, 70});
    ik->handMatchesTargetRotation = false;
    ik->hand->SetLocalEulerAngles({10, 0, 0});
    // The first solve settles the arm. The second, with the same target, must leave the hand's
    // local rotation as it was, so repeated solving does not make it drift.
    ik->Solve();
    auto before = ik->hand->LocalRotation();
    ik->Solve();
    EXPECT_LT(engine::Quaternion::Angle(before, ik->hand->LocalRotation()), 1e-2f) << "it keeps its own";
    EXPECT_GT(engine::Quaternion::Angle(ik->hand->Rotation(), ik->target->Rotation()), 1.0f);
    ik->handMatchesTargetRotation = true;
    ik->Solve();
    EXPECT_LT(engine::Quaternion::Angle(ik->hand->Rotation(), ik->target->Rotation()), 1e-2f);
}

TEST_F(DodgeThiefRules, TheRigHidesEachPassedObstacleOfARunAndFinishesOnTheCallAfterTheLast) {
    for (auto type : {DT::LevelType::Horizontal, DT::LevelType::Vertical}) {
        SCOPED_TRACE(type == DT::LevelType::Horizontal ? "run" : "slide");
        GameObject* rigObject = GameObject::Create("Rig");
        auto* rig = rigObject->AddComponent<DT::DodgeThiefCameraBehaviour>();
        auto* thief = GameObject::Create("Thief")->AddComponent<DT::ThiefBodyController>();
        // The type and the obstacle list are both set before the rig is initialized with the
        // thief.
        thief->LevelType = type;
        for (int i = 0; i < 3; ++i)
            rig->_laserObstacleBehaviours.push_back(GameObject::Create("Obstacle" + std::to_string(i))
                                                        ->AddComponent<DT::LaserObstacleBehaviour>());
        rig->Initialize(thief);
        int finished = 0;
        rig->OnFinish.Attach([&] { ++finished; });
        for (int i = 0; i < 3; ++i) {
            rig->ObstaclePassed();
            // In a run the passed obstacle is switched off, in a slide it stays active, so the
            // active state must equal the test for Vertical.
            EXPECT_EQ(rig->_laserObstacleBehaviours[size_t(i)]->GetGameObject()->ActiveSelf(),
                      type == DT::LevelType::Vertical);
            EXPECT_EQ(finished, 0);
        }
        // Three obstacles need four calls: the first three only count them, and the fourth raises
        // the finish once.
        rig->ObstaclePassed();
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(DodgeThiefRules, AnItemWithoutAThiefPlaysThiefZeroAndAnEmptyListIsLogged) {
    GameObject* levelObject = GameObject::Create("Level");
    auto* level = levelObject->AddComponent<DT::DodgeThiefLevelManager>();
    engine::LogCapture log;
    // With an empty list the choice logs and leaves the thief null. The two later steps of the
    // set-up are then called as well, and they have to cope with that null.
    level->SetThief();
    EXPECT_EQ(level->Thief(), nullptr);
    EXPECT_TRUE(log.Contains("the level has no thief"));
    level->SetThiefLateCall();
    level->BeginShowingVaultSession();
    EXPECT_TRUE(log.Contains("no thief to set up"));

    // Slot 0 is filled last, after Thief1 exists, so the result depends on the position in the
    // list and not on the order of creation.
    level->_thiefBodyControllers.push_back(nullptr);
    level->_thiefBodyControllers.push_back(
        GameObject::Create("Thief1")->AddComponent<DT::ThiefBodyController>());
    level->_thiefBodyControllers[0] = GameObject::Create("Thief0")->AddComponent<DT::ThiefBodyController>();
    level->SetThief();
    EXPECT_EQ(level->Thief(), level->_thiefBodyControllers[0].Get()) << "no rewarded items here: item 0";
}

TEST_F(DodgeThiefRules, AManagerWithoutLevelsLogsAndPlaysNothing) {
    GameObject* root = GameObject::Create("DodgeThief");
    root->SetActive(false);
    auto* game = root->AddComponent<DT::DodgeThiefMinigameManager>();
    engine::LogCapture log;
    // Level 3 is asked for while there are no levels at all. The manager logs the error, and
    // several frames later it still has neither a level nor a camera.
    game->ActivateMiniGame(3, false);
    _engine->Frames(3);
    EXPECT_TRUE(log.Contains(DT::DodgeThiefMinigameManager::NoLevelsError));
    EXPECT_EQ(game->CurrentLevel(), nullptr);
    EXPECT_EQ(game->MiniGameCamera(), nullptr);
    // Deactivation must also work when no level was ever started, and must leave the time scale at
    // 1.
    game->DeActivateMiniGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace heist::testing
