// The layout and the range as authored: what would soft-lock a player, and
// the scripted player winning with four barrels and losing with five misses.
#include "tests/content/minigames/MatchAndFlick/MatchAndFlickContentFixture.h"

#include "content/minigames/MatchAndFlick/MatchAndFlickLayout.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics3d/BoxCollider.h"
#include "minigames/MatchAndFlick/MissTrigger.h"
#include "services/boot/ContentPath.h"
#include "tests/content/minigames/PassingBubble.h"

#include <string>

namespace heist::testing {
namespace {

using engine::Vector3;

// Writes a level as JSON text, with defaults that can be won: eight matches, four hits and an aim
// box from -3 to 3 across and 0 to 4 up. A case overrides only the part it wants to break, so the
// error it gets comes from that part.
std::string Layout(const std::string& barrels, int matches = 8, int hits = 4,
                   const std::string& aim = R"({"xMin": -3, "xMax": 3, "yMin": 0, "yMax": 4, "z": 10})") {
    return R"({"matches": )" + std::to_string(matches) + R"(, "hitsToWin": )" + std::to_string(hits) +
           R"(, "aim": )" + aim + R"(, "barrels": [)" + barrels + "]}";
}
// Stands the barrels 1.2 apart across, at heights of 1 and 3 in turn, all inside the default aim
// box. The list has no closing comma, so a case that adds a fifth barrel starts its text with one.
const std::string FourBarrels =
    R"({"x": -2.4, "y": 1}, {"x": -1.2, "y": 3}, {"x": 0, "y": 1}, {"x": 1.2, "y": 3})";

TEST(MatchAndFlickLayout, ALayoutAPlayerCannotWinIsRefusedWithItsReason) {
    struct Case {
        const char* Name;
        std::string Text;
        // Empty: the layout loads.
        std::string Error;
    };
    // The numbers sit just past a rule: three barrels cannot give four hits, x 3.5 lies outside a
    // box that ends at 3, and a barrel at x 0.3 shares the column of the one at x 0 even when it
    // stands 2.5 higher.
    const Case cases[] = {
        {"four barrels for four hits", Layout(FourBarrels), ""},
        {"fewer barrels than hits", Layout(R"({"x": -2, "y": 1}, {"x": 0, "y": 1}, {"x": 2, "y": 1})"),
         "fewer barrels than hits to win"},
        {"more hits than matches", Layout(FourBarrels, 3, 4), "more hits to win than matches"},
        {"a barrel outside the aim box", Layout(FourBarrels + R"(, {"x": 3.5, "y": 1})"),
         "outside the aim box"},
        {"two barrels in one another", Layout(FourBarrels + R"(, {"x": 0.3, "y": 1.2})"),
         "in the column of another one"},
        {"a barrel over another, its crates hiding it", Layout(FourBarrels + R"(, {"x": 0.3, "y": 3.5})"),
         "in the column of another one"},
        {"an empty aim box",
         Layout(FourBarrels, 8, 4, R"({"xMin": 1, "xMax": 1, "yMin": 0, "yMax": 4, "z": 10})"),
         "the aim box is empty"},
        {"no hits to win", Layout(FourBarrels, 8, 0), "hitsToWin"},
        {"a barrel without its height", Layout(R"({"x": -2})"), "barrels/0/y"},
        {"no object", "[1, 2]", "a level is a JSON object"},
        {"no JSON", "{matches", "syntax error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto parsed = MFC::ParseLayout(c.Text, "Layout.json");
        if (c.Error.empty()) {
            EXPECT_TRUE(parsed.Ok());
            // Lists every error, so a layout that should load shows why it did not.
            for (auto& e : parsed.Errors)
                ADD_FAILURE() << e;
            continue;
        }
        // A refused layout must give no level at all, not a partly filled one.
        EXPECT_FALSE(parsed.Level.has_value());
        ASSERT_FALSE(parsed.Errors.empty());
        // The expected reason may be any of the errors, since one bad text can break several
        // rules.
        bool named = false;
        for (auto& e : parsed.Errors)
            named = named || e.find(c.Error) != std::string::npos;
        EXPECT_TRUE(named) << "first error: " << parsed.Errors.front();
    }
}

// Holds the file and the built-in layout together: a change to one without the other fails here,
// so both have to be edited.
TEST(MatchAndFlickLayout, TheShippedFileLoadsAndMatchesTheFallback) {
    auto path = heist::services::FindContentFile(MFC::LayoutFile);
    ASSERT_TRUE(path.has_value());
    auto parsed = MFC::LoadLayoutFile(*path);
    for (auto& e : parsed.Errors)
        ADD_FAILURE() << e;
    ASSERT_TRUE(parsed.Ok());
    const auto& file = *parsed.Level;
    const auto& shipped = MFC::ShippedLayout();
    EXPECT_EQ(file.Matches, shipped.Matches);
    EXPECT_EQ(file.HitsToWin, shipped.HitsToWin);
    EXPECT_EQ(file.Z, shipped.Z);
    // Stops the test on a difference, because the loop below uses one index for both lists.
    ASSERT_EQ(file.Barrels.size(), shipped.Barrels.size());
    for (size_t i = 0; i < file.Barrels.size(); ++i) {
        EXPECT_FLOAT_EQ(file.Barrels[i].X, shipped.Barrels[i].X);
        EXPECT_FLOAT_EQ(file.Barrels[i].Y, shipped.Barrels[i].Y);
    }
    // One barrel more than the four hits that win, so a player can leave one standing.
    EXPECT_EQ(file.Barrels.size(), 5u);
}

using MatchAndFlickContent = MatchAndFlickContentFixture;

// Checks the geometry a win depends on: the barrels stand where the crosshair can reach them, a
// match meets a barrel before the miss wall, and a match that hits no barrel still ends in that
// wall and is counted.
TEST_F(MatchAndFlickContent, EnoughBarrelsStandInTheAimPlaneWithAMissWallBehindEveryPathEnd) {
    Start();
    auto* game = Game();
    EXPECT_EQ(game->GameType(), Managers::MiniGameTypes::MatchAndFlick);
    EXPECT_FALSE(game->HideRestartButton());
    EXPECT_FALSE(game->HasOwnKeyCollectionImplementation());
    EXPECT_FALSE(game->HasOwnRestartSystem());
    auto* controller = Controller();
    EXPECT_EQ(controller->_successShootTarget, MFC::MF::MatchAndFlickController::SuccessShootTarget);
    EXPECT_EQ(controller->_remainShoots, MFC::MF::MatchAndFlickController::Shoots);
    auto barrels = Barrels();
    EXPECT_GE(int(barrels.size()), controller->_successShootTarget);
    auto* player = controller->Player();
    auto box = player->Box();
    // The aim plane is read from the look target rather than from the layout, so this catches
    // barrels and crosshair set to different depths.
    float z = player->_lookTarget->Position().z;
    auto* miss = game->GetGameObject()->GetComponentInChildren<MFC::MF::MissTrigger>(true);
    ASSERT_NE(miss, nullptr);
    // Serves both for the depth check on each barrel and for the aim points after the loop. The
    // box is axis-aligned, so if it holds the four corners of the aim box it holds every point
    // between them.
    auto missBounds = miss->GetComponent<engine::BoxCollider>()->GetBounds();
    for (auto* barrel : barrels) {
        SCOPED_TRACE(barrel->GetGameObject()->Name);
        Vector3 at = barrel->GetTransform()->Position();
        EXPECT_NEAR(at.z, z, 1e-4f) << "the crosshair meets it in the aim plane";
        EXPECT_GE(at.x, box.XMin);
        EXPECT_LE(at.x, box.XMax);
        EXPECT_GE(at.y, box.YMin);
        EXPECT_LE(at.y, box.YMax);
        auto* animator = barrel->_targetAnimator.Get();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->HasParameter(MFC::MF::TargetTrigger::ExplodeTrigger,
                                           engine::AnimatorControllerParameterType::Trigger));
        // A match aimed at the middle of the barrel meets it before the miss wall.
        auto bounds = barrel->GetComponent<engine::BoxCollider>()->GetBounds();
        EXPECT_TRUE(bounds.Contains(Vector3(at.x, at.y, z)));
        // The barrel's near face must be more than 0.3 in front of the wall's: with the barrel's
        // at 9.5, the wall may not start at 9.8 or nearer.
        EXPECT_LT(bounds.Min().z + 0.3f, missBounds.Min().z);
    }
    // Every end the aim can give a path lies in the miss wall.
    for (float x : {box.XMin, 0.5f * (box.XMin + box.XMax), box.XMax})
        for (float y : {box.YMin, 0.5f * (box.YMin + box.YMax), box.YMax})
            EXPECT_TRUE(missBounds.Contains(Vector3(x, y, z))) << "(" << x << ", " << y << ")";
    // A null animator gives false, so a missing reference fails the check instead of crashing the
    // test.
    auto hasTrigger = [](engine::Animator* a, const char* name) {
        return a && a->HasParameter(name, engine::AnimatorControllerParameterType::Trigger);
    };
    EXPECT_TRUE(hasTrigger(player->_modelAnimator.Get(), MFC::MF::PlayerController::ReloadTrigger));
    EXPECT_TRUE(hasTrigger(player->_modelAnimator.Get(), MFC::MF::PlayerController::FlickTrigger));
    EXPECT_TRUE(hasTrigger(controller->_finishAnimator.Get(), MFC::MF::MatchAndFlickController::EndTrigger));
}

TEST_F(MatchAndFlickContent, TheScriptedPlayerSetsOffFourBarrelsWithFourMatches) {
    Start();
    ASSERT_TRUE(PlayUntil([&] { return FinishedWith.has_value(); }, 30.0));
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
    EXPECT_EQ(SetOff(), 4);
    EXPECT_EQ(Flicker->Flicks(), 4) << "every flick at a barrel hit it";
    // Eight matches less four flicks: the play ends at the fourth hit with the rest unspent.
    EXPECT_EQ(Controller()->RemainShoots(), 4);
    EXPECT_EQ(Scores, std::vector<int>{MFC::MF::MatchAndFlickMinigameManager::WinScore});
}

TEST_F(MatchAndFlickContent, ABubbleOverTheScreenHoldsThePressUntilItHasPassed) {
    Start();
    auto* bubble = PassingBubble::Create();
    bubble->Show(true);
    // The play must run out its two seconds unfinished, which shows that the scripted player is
    // waiting and not pressing through the bubble.
    ASSERT_FALSE(PlayUntil([&] { return FinishedWith.has_value(); }, 2.0));
    EXPECT_EQ(bubble->Presses, 0) << "no press went onto the bubble";
    EXPECT_EQ(Flicker->Flicks(), 0);
    bubble->Show(false);
    // The same player goes on from where it waited, and its flick count still starts from zero, so
    // four flicks means none was lost to the bubble.
    ASSERT_TRUE(PlayUntil([&] { return FinishedWith.has_value(); }, 30.0));
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
    EXPECT_EQ(Flicker->Flicks(), 4) << "every flick after the bubble still hit";
}

// Brackets two delays counted from the score: the end animation starts at about 0.2 seconds and
// the finish follows at about 1.2. The samples at 0.1, 0.3 and 1.3 seconds fall on either side of
// these, which leaves room for whole frames.
TEST_F(MatchAndFlickContent, TheWinPlaysTheEndAFifthOfASecondAfterTheScoreAndFinishesASecondLater) {
    Start();
    ASSERT_TRUE(PlayUntil([&] { return !Scores.empty(); }, 30.0));
    auto* finish = Controller()->_finishAnimator.Get();
    // Reads the state anew on each call; it is compared with the trigger's name, so the end state
    // must bear that same name.
    auto state = [&] { return finish->GetCurrentAnimatorStateInfo(0).Name; };
    Seconds(0.1);
    EXPECT_NE(state(), MFC::MF::MatchAndFlickController::EndTrigger) << "too early";
    Seconds(0.2);
    EXPECT_EQ(state(), MFC::MF::MatchAndFlickController::EndTrigger);
    // At 0.3 seconds the end is playing but the result is still held back.
    EXPECT_FALSE(FinishedWith.has_value());
    Seconds(1.0);
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
}

// Five misses leave three matches, one short of the four hits needed, yet the play goes on until
// all eight are spent. The three late hits still count as hits, but no score is paid.
TEST_F(MatchAndFlickContent, FiveMissesLoseThoughTheLastThreeMatchesHit) {
    Start(MFC::MatchAndFlickScriptedPlayer::Lose);
    ASSERT_TRUE(PlayUntil([&] { return FinishedWith.has_value(); }, 30.0));
    EXPECT_EQ(FinishedWith, std::optional<bool>(false));
    EXPECT_EQ(Flicker->Flicks(), 8);
    EXPECT_EQ(Controller()->RemainShoots(), 0);
    EXPECT_EQ(Controller()->SuccessShoot(), 3);
    EXPECT_EQ(SetOff(), 3);
    EXPECT_TRUE(Scores.empty());
}

} // namespace
} // namespace heist::testing
