// The thief and the officers on the fixed clock, built in code: the
// thief's speed and facing under the stick, the statue, the patrol order,
// the radar's first turn and the unwrapped turn, the bump reversal, catches
// on cone entry only, the key and the door, and the one outcome of a play.
#include "tests/minigames/StealthMaster/StealthRig.h"

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace heist::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Plain tests use this class and the parameterised ones below have their own, since a test without
// a parameter cannot share a suite with tests that read one.
class StealthCast : public StealthRig {};

class StealthSpeed : public StealthRig, public ::testing::WithParamInterface<float> {};

TEST_P(StealthSpeed, TheThiefRunsAtFourWhetherTheStickIsHalfOrFullyPushed) {
    {
        float push = GetParam();
        Build({0, 0}, {});
        Hold({push, 0});
        // Time to get up to speed, so the values read next are those of a steady run.
        Run(0.5);
        Vector3 v = Movement->_body->Velocity();
        EXPECT_NEAR(v.Magnitude(), 4.0f, 0.05f);
        // The magnitude alone would accept a run in the wrong direction; this ties it to the
        // stick's x.
        EXPECT_GT(v.x, 3.9f);
        float x = ThiefAt().x;
        Run(0.5);
        // Checks the distance actually covered against the velocity: 4 units a second for 0.5 s is
        // 2 units.
        EXPECT_NEAR(ThiefAt().x - x, 2.0f, 0.1f);
        EXPECT_EQ(Movement->Mode(), SM::PlayerMode::Normal);
    }
}

INSTANTIATE_TEST_SUITE_P(HalfAndFull, StealthSpeed, ::testing::Values(0.5f, 1.0f));

TEST_F(StealthCast, HeFacesTheStickAndAStatueFacesTheCamera) {
    Build({0, 0}, {});
    struct Case {
        Vector2 Stick;
        Vector3 Forward;
    };
    // The stick's y maps to the world's z. The finger is not lifted between cases, so each one
    // turns him from the heading the last one left.
    for (const Case& c : {Case{{1, 0}, {1, 0, 0}}, Case{{0, 1}, {0, 0, 1}}, Case{{-1, 0}, {-1, 0, 0}}}) {
        Hold(c.Stick);
        Run(0.6);
        Vector3 f = Movement->GetTransform()->Forward();
        EXPECT_NEAR(Vector3::Distance(f, c.Forward), 0.0f, 0.02f) << c.Stick.x << "," << c.Stick.y;
    }
    Lift();
    _engine->Frame();
    EXPECT_EQ(Movement->Mode(), SM::PlayerMode::Stone);
    EXPECT_TRUE(Movement->_body->IsKinematic());
    EXPECT_NEAR(Movement->TargetAngle().y, -180.0f, 1e-3f);
    Run(0.6);
    // Compared as rotations because -180 and 180 degrees are the same heading but differ as
    // numbers.
    EXPECT_LT(engine::Quaternion::Angle(Movement->GetTransform()->Rotation(),
                                        engine::Quaternion::Euler(0, -180, 0)),
              1.0f);
    Vector3 at = ThiefAt();
    // The run before the lift left him with speed; half a second shows that none of it survives in
    // the statue.
    Run(0.5);
    EXPECT_LT(Vector3::Distance(ThiefAt(), at), 1e-3f) << "a statue does not slide";
}

// The patrol turns at either end without visiting the end point twice. The thief stands 6 units
// off the path so that he does not disturb it.
TEST_F(StealthCast, AnOfficerWalksBackAndForthOverItsPoints) {
    Build({0, -6}, {RigOfficer{{{0, 0}, {2, 0}, {4, 0}}, 0, 1, std::nullopt, false}});
    std::vector<int> legs;
    // Attached after the build, so the leg already under way is not reported and has to be put in
    // front by hand below.
    Police[0]->LegStarted.Attach([&](int i) { legs.push_back(i); });
    ASSERT_TRUE(_engine->StepUntil([&] { return legs.size() >= 5; }, 40.0));
    // The first leg (to 1) began at the start.
    std::vector<int> order{1};
    order.insert(order.end(), legs.begin(), legs.end());
    // One leg by hand plus five reported make six; any that came in the same step beyond these are
    // cut off.
    order.resize(6);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 0, 1, 2}));
}

TEST_F(StealthCast, TheRadarWaitsForTheFirstRealTurnAndIsOffDuringTurns) {
    // Facing its first leg: no turn until the end of its points.
    Build({0, -6}, {RigOfficer{{{0, 0}, {3, 0}}, 0, 1, std::nullopt, true}});
    auto* police = Police[0];
    // With no heading given he already faces his path, so walking alone must not make the radar
    // active.
    Run(1.0);
    EXPECT_FALSE(police->isRadarActive);
    ASSERT_TRUE(_engine->StepUntil([&] { return !police->_radarCollider->Enabled(); }, 6.0))
        << "the turn back at the end switches the radar off";
    EXPECT_FALSE(police->_radar->Enabled());
    // The flag, the collider and the visible radar are separate, so all three are checked again
    // once the turn is over.
    ASSERT_TRUE(_engine->StepUntil([&] { return police->isRadarActive; }, 2.0));
    EXPECT_TRUE(police->_radarCollider->Enabled());
    EXPECT_TRUE(police->_radar->Enabled());
}

// The target's yaw is the arctangent of 0.0349 / 2.0, about 1 degree. The shortest way there is 2
// degrees, but the plain difference from 359 is 358, and that is what makes the officer treat it
// as a real turn, with the pause and the radar switched off.
TEST_F(StealthCast, AYawFrom359To1CountsAsATurnAndPausesWithTheRadarOff) {
    // Facing 359 degrees; its first point lies at a yaw of 1 degree.
    Build({0, -6}, {RigOfficer{{{0, 0}, {0.0349f, 2.0f}}, 0, 1, 359.0f, true}});
    auto* police = Police[0];
    Vector3 start = police->GetTransform()->Position();
    Run(0.55);
    EXPECT_LT(Vector3::Distance(police->GetTransform()->Position(), start), 1e-3f)
        << "it pauses before turning";
    ASSERT_TRUE(_engine->StepUntil([&] { return !police->_radarCollider->Enabled(); }, 1.0));
    EXPECT_FALSE(police->isRadarActive);
    ASSERT_TRUE(_engine->StepUntil([&] { return police->isRadarActive; }, 1.0));
}

TEST_F(StealthCast, AFrozenThiefSendsAnOfficerBackOnceAWalk) {
    Build({3, 0}, {RigOfficer{{{0, 0}, {6, 0}}, 0, 1, std::nullopt, true}});
    auto* police = Police[0];
    // A touch without a push wakes his controls and leaves him at (3, 0), in the middle of the
    // officer's path; lifting it then makes him a statue.
    Hold({0, 0});
    _engine->Frame();
    Lift();
    _engine->Frame();
    ASSERT_EQ(Movement->Mode(), SM::PlayerMode::Stone);
    ASSERT_TRUE(_engine->StepUntil([&] { return police->direction == -1; }, 5.0)) << "the bump never came";
    EXPECT_TRUE(police->IsBumpReversing());
    EXPECT_EQ(police->CurrentIndex(), 0) << "it heads back where it came from";
    // He turned before reaching the statue at x = 3, so he did not walk through it.
    EXPECT_LT(police->GetTransform()->Position().x, 3.0f);
    // Calls the bump by hand. If it counted, the direction would flip back to 1 and send him into
    // the statue again.
    police->HitSomewhere();
    EXPECT_EQ(police->direction, -1) << "a second bump in the same walk changes nothing";
    EXPECT_FALSE(Thief->busted);
    EXPECT_EQ(Game->PlayOutcome(), SM::StealthMasterMiniGameManager::Outcome::None)
        << "a statue is never caught";
}

// Faces +x, then turns to walk +z: after the turn the cone (a box 2 wide
// from 0.4 to 3.4 ahead) covers (0, 2) with the radar on.
RigOfficer TurningOfficer() {
    return RigOfficer{{{0, 0}, {0, 8}}, 0, 1, 90.0f, true};
}

// The catch hangs on entering the cone, not on being in it: first he wakes inside without being
// caught, then he leaves and comes back.
TEST_F(StealthCast, ACatchNeedsAConeEntryWithTheRadarOn) {
    Build({0, 2}, {TurningOfficer()});
    auto* police = Police[0];
    // He stands in the cone as a statue while the radar comes on, then wakes.
    Hold({0, 0});
    _engine->Frame();
    Lift();
    // The wait covers the officer's turn from +x to +z, during which the radar is off; the thief
    // at (0, 2) is then already within the cone.
    ASSERT_TRUE(_engine->StepUntil([&] { return police->isRadarActive; }, 3.0));
    _engine->Frames(3);
    Hold({0, 0});
    Run(0.4);
    EXPECT_EQ(Movement->Mode(), SM::PlayerMode::Normal);
    EXPECT_FALSE(police->HasCaught()) << "waking inside the cone is no entry";
    // Out of the cone and back in: caught.
    Hold({1, 0});
    // At 4 units a second this takes him about 2.4 units aside, well past the cone's half width of
    // 1, so the way back is a true entry.
    Run(0.6);
    Hold({-1, 0});
    ASSERT_TRUE(_engine->StepUntil([&] { return police->HasCaught(); }, 1.0));
    EXPECT_EQ(Game->PlayOutcome(), SM::StealthMasterMiniGameManager::Outcome::Busted);
    EXPECT_EQ(Movement->Mode(), SM::PlayerMode::Busted);
    EXPECT_TRUE(Movement->inputDisabled);
    EXPECT_TRUE(Movement->_body->IsKinematic());
    EXPECT_TRUE(Thief->busted);
    EXPECT_FALSE(police->isRadarActive);
    // Alone under the harness the second chance cannot be offered: lost, 2 s later.
    Run(1.8);
    EXPECT_FALSE(FinishedWith.has_value());
    // The checks at 1.8 s and 2.2 s after the catch lie on either side of the 2 s delay.
    Run(0.4);
    ASSERT_TRUE(FinishedWith.has_value());
    EXPECT_FALSE(*FinishedWith);
}

// Goes to the door first, then to the key and back, so the same door is tried with and without it.
// The pairs are x and z: the key lies at (3, 0) and the door at (0, 3).
TEST_F(StealthCast, TheDoorWantsTheKeyThenPays120AndFinishesTwoSecondsLater) {
    Build({0, 0}, {}, [&] { AddKeyAndDoor({3, 0}, {0, 3}); });
    std::vector<int> scores;
    Game->Scored.Attach([&](int amount, auto) { scores.push_back(amount); });
    Hold({0, 1});
    ASSERT_TRUE(_engine->StepUntil([&] { return ThiefAt().z > 2.5f; }, 2.0));
    // Gives the contact with the door time to happen before the outcome is read.
    Run(0.1);
    EXPECT_EQ(Game->PlayOutcome(), SM::StealthMasterMiniGameManager::Outcome::None) << "no key, no way out";
    Hold({0, -1});
    // Back to the row of the key, so that a push along x alone reaches it.
    ASSERT_TRUE(_engine->StepUntil([&] { return ThiefAt().z < 0.1f; }, 2.0));
    Hold({1, 0});
    ASSERT_TRUE(_engine->StepUntil([&] { return Thief->HaveKey(); }, 3.0));
    EXPECT_FALSE(Level->_keyCollider->Enabled());
    // Equal parts of -x and +z lead from the key at (3, 0) straight to the door at (0, 3).
    Hold({-0.7f, 0.7f});
    ASSERT_TRUE(_engine->StepUntil(
        [&] { return Game->PlayOutcome() == SM::StealthMasterMiniGameManager::Outcome::Won; }, 3.0));
    // The whole list is compared, so staying in contact with the door must not pay twice.
    EXPECT_EQ(scores, std::vector<int>{120});
    EXPECT_TRUE(Thief->completed);
    EXPECT_TRUE(Movement->inputDisabled);
    EXPECT_EQ(Level->_lockGroup->GetGameObject()->Layer(), 0);
    Run(1.8);
    EXPECT_FALSE(FinishedWith.has_value());
    Run(0.4);
    ASSERT_TRUE(FinishedWith.has_value());
    EXPECT_TRUE(*FinishedWith);
    // The stick is still held, but the input was disabled at the win, so this last walk is the
    // game's own and not steered.
    EXPECT_LT(Vector3::Distance(ThiefAt(), Level->_exitPointEnd->Position()), 0.05f) << "he walked out";
}

TEST_F(StealthCast, TheFirstOutcomeHoldsAndTheSecondIsLogged) {
    Build({0, 0}, {TurningOfficer()});
    // Has to exist before the calls whose messages it is to catch.
    engine::LogCapture logs;
    // Both outcomes are reported with no step between them, as when a win and a catch fall in the
    // same frame.
    Game->PlayerWin();
    Game->PlayerBusted();
    EXPECT_EQ(Game->PlayOutcome(), SM::StealthMasterMiniGameManager::Outcome::Won);
    EXPECT_TRUE(logs.Contains("a catch is ignored", engine::LogLevel::Warning));
    EXPECT_FALSE(Thief->busted);
    // Past the 2 s delay, so the finish too must carry the first outcome and not the later catch.
    Run(2.2);
    ASSERT_TRUE(FinishedWith.has_value());
    EXPECT_TRUE(*FinishedWith);
}

// One faulty patrol; the name also becomes the test's name, so it must be unique and made of
// letters and digits.
struct BadPatrol {
    const char* Name;
    RigOfficer Officer;
};

class StealthBadPatrol : public StealthRig, public ::testing::WithParamInterface<BadPatrol> {};

TEST_P(StealthBadPatrol, AnOfficerWithABadPatrolStandsStillAndSaysSo) {
    // Created before the build so that a message logged while the officer is set up is caught too.
    engine::LogCapture logs;
    Build({0, -5}, {GetParam().Officer});
    Vector3 at = Police[0]->GetTransform()->Position();
    Run(2.0);
    EXPECT_LT(Vector3::Distance(Police[0]->GetTransform()->Position(), at), 1e-4f);
    EXPECT_TRUE(logs.Contains("it stands still", engine::LogLevel::Error));
    // A bump normally sends an officer back to the point he came from; with no valid patrol there
    // is none, so he must stay put even then.
    Police[0]->HitSomewhere();
    Run(0.5);
    EXPECT_LT(Vector3::Distance(Police[0]->GetTransform()->Position(), at), 1e-4f);
}

// A single point gives no leg to walk. With two points the valid starts are 0 and 1, so 5 is above
// the range and -1 below it.
INSTANTIATE_TEST_SUITE_P(
    Patrols, StealthBadPatrol,
    ::testing::Values(BadPatrol{"OnePoint", RigOfficer{{{1, 1}}, 0, 1, 0.0f, true}},
                      BadPatrol{"StartOutside", RigOfficer{{{1, 1}, {3, 1}}, 5, 1, 0.0f, true}},
                      BadPatrol{"NegativeStart", RigOfficer{{{1, 1}, {3, 1}}, -1, 1, 0.0f, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Builds the manager by hand with no rooms at all and expects a logged error and an empty current
// level instead of a crash.
TEST_F(StealthCast, AnEmptyRoomListIsLoggedAndPlaysNothing) {
    engine::LogCapture logs;
    SM::StealthMasterMiniGameManager* game = nullptr;
    engine::SceneManager::RegisterScene("EmptyRooms", [&] {
        auto* rootObject = engine::GameObject::Create("Empty");
        rootObject->SetActive(false);
        // Set from inside the scene's callback, which runs during the load, so the pointer is only
        // meaningful after that and is checked for null before use.
        game = rootObject->AddComponent<SM::StealthMasterMiniGameManager>();
        engine::GameObject::Create("Manipulator")
            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>()
            ->_manager = game;
    });
    engine::SceneManager::LoadSceneNow("EmptyRooms");
    _engine->Frames(3);
    EXPECT_TRUE(logs.Contains("the room list is empty", engine::LogLevel::Error));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->currentLevel.Get(), nullptr);
}

} // namespace
} // namespace heist::testing
