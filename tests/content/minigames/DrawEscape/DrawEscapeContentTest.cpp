// DrawEscape's authored content: the level files, what bad level data is
// told, and the templates built from it.
#include "content/LevelRecords.h"
#include "content/MiniGameContent.h"
#include "content/minigames/DrawEscape/DrawEscapeLevelData.h"
#include "tests/content/minigames/DrawEscape/DrawEscapeFixture.h"

namespace heist::testing {
namespace {

using DEC::ParseLevel;

// Checks the authored levels from text to built objects. The parser tests feed it the shipped
// files, a table of broken levels and a minimal one, and compare the parsed plans or the joined
// error messages. The template tests then build detached objects from those plans and compare them
// with the plan they came from. The last test follows the lookup the game uses, from the minigame
// type and the level list to the levels' indices.
std::string Errors(const DEC::LevelParseResult& r) {
    std::string all;
    for (auto& e : r.Errors)
        all += e + "\n";
    return all;
}

TEST(DrawEscapeLevelData, EveryShippedLevelLoadsAndIsPlayable) {
    // The loaded levels are counted against the files because a file that fails to load is missing
    // from the list, and a loop over the list alone would not notice it.
    ASSERT_EQ(DEC::Levels().size(), DEC::LevelFiles().size()) << "a level file failed to load (see the log)";
    // The checks further down index levels 0 to 3 directly, so the test has to stop here if there
    // are fewer.
    ASSERT_GE(DEC::Levels().size(), 4u);
    for (auto& level : DEC::Levels()) {
        SCOPED_TRACE(level.Name);
        // An empty result means no complaints; the level's name is passed in so that a message can
        // say where it comes from.
        EXPECT_TRUE(DEC::CheckPlayable(level, level.Name).empty());
        EXPECT_FALSE(level.Solution.empty());
    }
    // What the four levels are about.
    auto& l = DEC::Levels();
    // These checks go by position, so putting the level files in another order breaks them even
    // when the levels themselves are unchanged.
    EXPECT_EQ(l[0].Stages.size(), 1u);
    EXPECT_TRUE(l[0].Stages[0].Key.has_value());
    EXPECT_EQ(l[1].Stages.size(), 2u);
    EXPECT_FALSE(l[1].Stages[1].Outfits.empty());
    // Here at() throws when the room has no police, which fails the test instead of reading past
    // the end.
    EXPECT_TRUE(l[1].Stages[1].Police.at(0).HoldsDoor);
    EXPECT_EQ(l[2].Stages[0].Police.at(0).Status, DE::StartStatus::Sleeping);
    EXPECT_EQ(l[2].Stages[0].Police.at(1).Status, DE::StartStatus::Patrolling);
    EXPECT_TRUE(l[3].Stages[0].DoorAnimated);
    EXPECT_FALSE(l[3].Stages[1].DoorAnimated);
}

TEST(DrawEscapeLevelData, BadLevelsAreRefusedWithWhatIsWrongAndWhere) {
    // Size, door and key of a valid room, without braces or a thief, so a case can add its own
    // fields after a comma. Positions count from the room's centre: at 8 wide, x runs from -4 to
    // 4, which is why the key at x = 4 in one of the cases lies in the wall.
    const char* room = R"("size": [8, 11], "door": {"x": 0}, "key": [1, 1])";
    struct Case {
        const char* Name;
        std::string Text;
        // Part of a message, looked for in the joined errors, so a case still passes when its
        // mistake causes further messages.
        const char* Expect;
    } cases[] = {
        {"not JSON", "{\"name\": ", "level.json"},
        {"not an object", "[1, 2]", "a level is a JSON object"},
        {"no stages", R"({"name": "x", "stages": []})", "/stages"},
        {"a room too wide",
         R"({"name": "x", "stages": [{"size": [20, 11], "thief": [0, 0], "door": {"x": 0}, "key": [1, 1]}],
             "solution": [{"stage": 0, "stroke": [[0, 0], [1, 1]]}]})",
         "/stages/0/size: a room is 5 to 9 wide"},
        {"a key in the wall",
         std::string(
             R"({"name": "x", "stages": [{"size": [8, 11], "thief": [0, 0], "door": {"x": 0}, "key": [4, 1]}],
             "solution": [{"stage": 0, "stroke": [[0, 0], [1, 1]]}]})"),
         "/stages/0/key: (4, 1) is not inside the room"},
        {"an unknown outfit",
         std::string(R"({"name": "x", "stages": [{)") + room +
             R"(, "thief": [0, 0], "outfits": [{"kind": "Clown", "at": [1, 0]}]}],
             "solution": [{"stage": 0, "stroke": [[0, 0], [1, 1]]}]})",
         "/stages/0/outfits/0/kind: \"Clown\" is not one of ThiefOutfit, PoliceOutfit"},
        {"a patrol without points",
         std::string(R"({"name": "x", "stages": [{)") + room +
             R"(, "thief": [0, 0], "police": [{"at": [2, 2], "status": "Patrolling"}]}],
             "solution": [{"stage": 0, "stroke": [[0, 0], [1, 1]]}]})",
         "police 0 patrols but has no patrol points"},
        {"a door no key opens",
         R"({"name": "x", "stages": [{"size": [8, 11], "thief": [0, 0], "door": {"x": 0}}],
             "solution": [{"stage": 0, "stroke": [[0, 0], [1, 1]]}]})",
         "stage 0: its door can never open"},
        {"a room the solution never draws in",
         std::string(R"({"name": "x", "stages": [{)") + room +
             R"(, "thief": [0, 0]}, {"size": [8, 10], "door": {"x": 1}}],
             "solution": [{"stage": 0, "stroke": [[0, 0], [1, 1]]}]})",
         "stage 1: the solution does not draw on it"},
        {"a later room saying where the thief starts",
         std::string(R"({"name": "x", "stages": [{)") + room + R"(, "thief": [0, 0]}, {)" + room +
             R"(, "thief": [1, 1]}],
             "solution": [{"stage": 0, "stroke": [[0, 0], [1, 1]]}, {"stage": 1, "stroke": [[0, 0], [1, 1]]}]})",
         "/stages/1/thief: only the first stage says where the thief starts"},
        {"a stroke of one point",
         std::string(R"({"name": "x", "stages": [{)") + room +
             R"(, "thief": [0, 0]}], "solution": [{"stage": 0, "stroke": [[0, 0]]}]})",
         "/solution/0/stroke"},
        {"a stroke on a stage that is not there",
         std::string(R"({"name": "x", "stages": [{)") + room +
             R"(, "thief": [0, 0]}], "solution": [{"stage": 3, "stroke": [[0, 0], [1, 1]]}]})",
         "/solution/0/stage"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The file name passed in is what the "not JSON" case looks for in its message.
        auto result = ParseLevel(c.Text, "level.json");
        EXPECT_FALSE(result.Ok());
        // A refusal without a reason would leave a level author with nothing to go on, so failing
        // alone is not enough.
        EXPECT_FALSE(result.Errors.empty());
        EXPECT_NE(Errors(result).find(c.Expect), std::string::npos) << Errors(result);
    }
}

// The text leaves out the animation flags, the node spacing, the police's status and facing, and
// the stroke's speed and wait; the values checked below are what the parser fills in for them.
// Changing a default also changes shipped levels that leave the field out.
TEST(DrawEscapeLevelData, AMinimalLevelReadsWithItsDefaults) {
    auto result =
        ParseLevel(R"({"name": "Tiny", "stages": [{"size": [6, 7], "thief": [0, -2], "door": {"x": 1},
                                 "key": [1, 1], "police": [{"at": [-1, 1]}]}],
                                 "solution": [{"stage": 0, "stroke": [[0, -2], [1, 2.5]]}]})",
                   "tiny.json");
    // Stops here on a refusal, since the lines below reach into the parsed level.
    ASSERT_TRUE(result.Ok()) << Errors(result);
    const DEC::StagePlan& s = result.Level->Stages[0];
    EXPECT_FALSE(s.DoorAnimated);
    EXPECT_FALSE(s.KeyAnimated);
    EXPECT_FLOAT_EQ(s.NodeSpacing, 1.0f);
    EXPECT_EQ(s.Police[0].Status, DE::StartStatus::Idle);
    EXPECT_FLOAT_EQ(s.Police[0].Facing, 180.0f);
    EXPECT_FLOAT_EQ(result.Level->Solution[0].Speed, 5.0f);
    EXPECT_FLOAT_EQ(result.Level->Solution[0].Wait, 0.0f);
}

// Uses the fixture without starting a level: these tests build the objects themselves and never
// play them.
class DrawEscapeTemplates : public DrawEscapeFixture {};

TEST_F(DrawEscapeTemplates, TheMinigameTemplateBuildsInactiveWithItsCameraCanvasAndLevels) {
    engine::Template t = engine::Template::Find(DEC::MiniGameTemplateName);
    ASSERT_TRUE(t.IsValid());
    // The built object is handled by the test alone, which is why it is destroyed by hand at the
    // end.
    engine::GameObject* root = t.BuildDetached();
    // Inactive until someone switches it on, so building the template does not set the minigame
    // going.
    EXPECT_FALSE(root->ActiveSelf());
    auto* game = root->GetComponent<DE::DrawEscapeMinigameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GameType(), Managers::MiniGameTypes::DrawEscape);
    EXPECT_TRUE(game->_hasFailScreen);
    EXPECT_NE(game->MiniGameCamera(), nullptr);
    EXPECT_NE(game->MiniGameCanvas(), nullptr);
    EXPECT_TRUE(game->_inputManager.IsAlive());
    EXPECT_TRUE(game->IsMultitouchOn());
    // One prefab for each loaded level; a level missing here could not be started by its index.
    EXPECT_EQ(game->_levelPrefabs.size(), DEC::Levels().size());
    engine::Object::Destroy(root);
}

TEST_F(DrawEscapeTemplates, EveryLevelTemplateHoldsItsRoomsThiefAndPolice) {
    for (size_t i = 0; i < DEC::Levels().size(); ++i) {
        const DEC::LevelPlan& plan = DEC::Levels()[i];
        SCOPED_TRACE(plan.Name);
        // Built directly from the plan and its index, so that what is in the object can be
        // compared field by field with what the level file asked for.
        engine::GameObject* root = DEC::MakeLevelTemplate(plan, int(i)).BuildDetached();
        auto* level = root->GetComponent<DE::DrawEscapeLevelManager>();
        ASSERT_NE(level, nullptr);
        // The loop below uses one index for both lists, so their sizes have to agree before it
        // runs.
        ASSERT_EQ(level->_stages.size(), plan.Stages.size());
        ASSERT_TRUE(level->ThiefBehaviour.IsAlive());
        DE::DrawEscapeThiefBehaviour* thief = level->ThiefBehaviour.Get();
        EXPECT_TRUE(thief->Animator.IsAlive() && thief->ThiefAnimator.IsAlive() &&
                    thief->PoliceCostumeAnimator.IsAlive());
        EXPECT_TRUE(thief->AnimatorEventTriggerController.IsAlive());
        EXPECT_FALSE(thief->Key->ActiveSelf()) << "the key in his hand is hidden at start";
        // The level keeps the police of its rooms in a single list, so the expected size is a sum:
        // two rooms with one police each must give 2.
        size_t police = 0;
        for (size_t s = 0; s < plan.Stages.size(); ++s) {
            const DE::Stage& stage = level->_stages[s];
            SCOPED_TRACE(s);
            EXPECT_TRUE(stage.DrawableArea.IsAlive() && stage.CameraViewTransform.IsAlive() &&
                        stage.PathDrawer.IsAlive());
            EXPECT_TRUE(stage.ExitWayStart.IsAlive() && stage.ExitWayEnd.IsAlive() &&
                        stage.DoorObject.IsAlive());
            EXPECT_FALSE(stage.DoorHintCircle->ActiveSelf()) << "the hint shows when the room begins";
            EXPECT_EQ(stage.DoorHaveAnimator, plan.Stages[s].DoorAnimated);
            // The flag and the animator have to agree: a flag without an animator would promise
            // something that is not there, and an animator without the flag would go unannounced.
            EXPECT_EQ(stage.DoorAnimator.IsAlive(), plan.Stages[s].DoorAnimated);
            EXPECT_EQ(stage.HasKeyOnStage, plan.Stages[s].Key.has_value());
            EXPECT_EQ(stage.Outfits.size(), plan.Stages[s].Outfits.size());
            // Two for every door, whatever the plan says; the level file has no say in this
            // number.
            EXPECT_EQ(stage._doorCheckpointParticles.size(), 2u);
            // The painter stays hidden until a press; the drawer tests see it appear with the
            // finger and go again with the lift.
            EXPECT_FALSE(stage.PathDrawer->PainterObj->ActiveSelf());
            police += plan.Stages[s].Police.size();
        }
        EXPECT_EQ(level->_polices.size(), police);
        // Destroyed within the loop, so the rooms of one level are not left standing while the
        // next is built.
        engine::Object::Destroy(root);
    }
}

TEST_F(DrawEscapeTemplates, TheLevelListReachesDrawEscapesRealLevels) {
    const content::MiniGameContent* content =
        content::FindMiniGameContent(Managers::MiniGameTypes::DrawEscape);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Template, engine::Template::Find(DEC::MiniGameTemplateName));
    // The template can be reached in two ways, through the content entry and by type, and both
    // must lead to the same one.
    EXPECT_EQ(content::MiniGameTemplateOf(Managers::MiniGameTypes::DrawEscape), content->Template);
    EXPECT_EQ(content->LevelCount, int(DEC::Levels().size()));
    // Xa..Xd are in the level list, bound to DrawEscape's levels 0..3.
    auto records = content::BuiltInLevelRecords();
    namespace Enums = GameMechBehaviours::Level::Enums;
    for (int i = 0; i < content->LevelCount; ++i) {
        // The ids follow the level index without gaps: level 0 is 2400 and level 3 is 2403. With a
        // fifth level file the loop would also look for 2404, so the level list has to grow
        // together with the files.
        auto id = Enums::LevelIDs(2400 + i);
        SCOPED_TRACE(std::string(Enums::NameOf(id)));
        auto it = std::find_if(records.begin(), records.end(), [&](auto& r) { return r.LevelID() == id; });
        // The iterator is read right after this, so a missing record must end the test here.
        ASSERT_NE(it, records.end());
        EXPECT_EQ(it->MiniGameType(), Managers::MiniGameTypes::DrawEscape);
        // The record holds the index of the level within the minigame, so changing the order of
        // the level files changes what an id plays.
        EXPECT_EQ(it->MiniGameLevel(), i);
    }
}

} // namespace
} // namespace heist::testing
