// DodgeThief's authored content: the level files load (and a bad one fails
// with the file, the path and the reason); the templates hold a thief per
// skin item with four limbs of two checkers or more; only the handles are
// on a layer the pointer hits; the clips carry the events the rules wait
// for, with the obstacle count that ends a level; and the fail screen is on.
#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "minigames/DodgeThief/DodgeThiefLandTrigger.h"
#include "minigames/DodgeThief/DodgeThiefLaserBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLaserContactChecker.h"
#include "minigames/DodgeThief/LaserObstacleBehaviour.h"
#include "tests/content/minigames/DodgeThief/DodgeThiefFixture.h"

#include <map>
#include <string>

namespace heist::testing {
namespace {

using DodgeThiefContent = DodgeThiefFixture;

// Holds the authored files to fixed obstacle counts: two horizontal levels with 2 and 3 obstacles,
// two vertical ones with 1 and 2. A change to the number of obstacles in a level file has to be
// made here too.
TEST(DodgeThiefLevels, EveryFileLoadsWithObstaclesInOrderAndASolutionForEachLimb) {
    struct Row {
        DT::LevelType Type;
        std::vector<int> Obstacles;
    } rows[] = {{DT::LevelType::Horizontal, {2, 3}}, {DT::LevelType::Vertical, {1, 2}}};
    for (const Row& row : rows) {
        const auto& levels = DTC::Levels(row.Type);
        // Fatal because the loop below indexes row.Obstacles by level; a longer list would read
        // past its end.
        ASSERT_EQ(levels.size(), row.Obstacles.size()) << "a file failed to load";
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(int(levels[i].Obstacles.size()), row.Obstacles[i]);
            EXPECT_EQ(levels[i].Type, row.Type);
            for (auto& o : levels[i].Obstacles)
                EXPECT_LT(o.At, levels[i].Finish);
        }
    }
}

TEST(DodgeThiefLevels, ABadFileIsRefusedWithTheFileThePathAndTheReason) {
    // Each row breaks one rule. The band [1,3] takes in the beam at 2, so it cannot keep 0.3 clear
    // of it; three drags are given for four limbs; and obstacles at 6 and 8 stand 2 apart where 4
    // is the least.
    struct Row {
        const char* Name;
        const char* Text;
        // A piece of the expected message, not the whole of it. For the text that is not JSON it
        // is just the file name.
        const char* Error;
    } rows[] = {
        {"not json", "{", "bad.json"},
        {"unknown form", R"({"name":"x","type":"diagonal","finish":10,"obstacles":[]})",
         "is not horizontal or vertical"},
        {"no obstacle", R"({"name":"x","type":"horizontal","finish":10,"obstacles":[]})", "obstacles"},
        {"band on a beam",
         R"({"name":"x","type":"horizontal","finish":20,"obstacles":[{"at":6,"beams":[2],"safe":[[1,3]],
             "solution":[[0,0],[0,0],[0,0],[0,0]]}]})",
         "keeps 0.3 clear of every beam"},
        {"three drags",
         R"({"name":"x","type":"horizontal","finish":20,"obstacles":[{"at":6,"beams":[4],"safe":[[1,3]],
             "solution":[[0,0],[0,0],[0,0]]}]})",
         "solution"},
        {"obstacles too close",
         R"({"name":"x","type":"horizontal","finish":30,"obstacles":[
             {"at":6,"beams":[4],"safe":[[1,3]],"solution":[[0,0],[0,0],[0,0],[0,0]]},
             {"at":8,"beams":[4],"safe":[[1,3]],"solution":[[0,0],[0,0],[0,0],[0,0]]}]})",
         "at least 4 apart"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // The second argument is only the name to report; the text is parsed from memory and no
        // such file is needed.
        auto result = DTC::ParseLevel(row.Text, "bad.json");
        EXPECT_FALSE(result.Ok());
        ASSERT_FALSE(result.Errors.empty());
        EXPECT_NE(result.Errors.front().find("bad.json"), std::string::npos) << result.Errors.front();
        // The file name must stand in the first error, but the reason may be in any of them, since
        // one bad level can give several.
        bool found = false;
        for (auto& e : result.Errors)
            found = found || e.find(row.Error) != std::string::npos;
        EXPECT_TRUE(found) << result.Errors.front();
    }
}

// Starts the four levels one after another and walks the whole built hierarchy: thieves, limbs,
// checkers and the colliders the rules use.
TEST_F(DodgeThiefContent, EachLevelHoldsAThiefPerSkinWithFourLimbsOfTwoCheckersOrMore) {
    for (auto type : {DT::LevelType::Horizontal, DT::LevelType::Vertical}) {
        for (int level = 0; level < 2; ++level) {
            SCOPED_TRACE(std::string(DTC::TemplateNameOf(type)) + " level " + std::to_string(level));
            // The test framework calls these two only around the whole test body, so each level
            // gets its fresh engine by hand. The first pass drops an engine that was never used.
            TearDown();
            SetUp();
            Start(type, level);
            EXPECT_TRUE(Game()->_hasFailScreen);
            ASSERT_NE(Level(), nullptr);
            EXPECT_EQ(Level()->LevelType, type);
            // Compared as a fatal check, as is the limb count below, so that the loops cannot pass
            // by having too little to look at.
            ASSERT_EQ(int(Level()->_thiefBodyControllers.size()), DTC::ThiefCount);
            int ignore = engine::LayerMask::NameToLayer("Ignore Raycast");
            for (auto& ref : Level()->_thiefBodyControllers) {
                auto* thief = ref.Get();
                ASSERT_NE(thief, nullptr);
                ASSERT_EQ(thief->BodyParts().size(), size_t(DTC::LimbCount));
                auto* camera = thief->CameraBehaviour->Camera.Get();
                ASSERT_NE(camera, nullptr);
                for (auto& limb : thief->BodyParts()) {
                    EXPECT_GE(limb->_laserCheckers.size(), 2u) << "one checker never turns a limb safe again";
                    for (auto& checker : limb->_laserCheckers) {
                        // The link back from checker to limb must name the very limb that lists
                        // it; a checker wired to a neighbour would report its contacts to the
                        // wrong limb.
                        EXPECT_EQ(checker->BodyPartBehaviour.Get(), limb.Get());
                        // EventMask is the set of layers this camera's pointer events can hit.
                        // Checkers must be outside it and the limb's handle inside it, or a drag
                        // would land on the wrong object.
                        EXPECT_FALSE(
                            engine::LayerMask{camera->EventMask}.Contains(checker->GetGameObject()->Layer()))
                            << "a press must reach the handle, not a checker";
                    }
                    EXPECT_TRUE(engine::LayerMask{camera->EventMask}.Contains(limb->ConrolPoint->Layer()));
                    EXPECT_EQ(limb->_correctColor, DTC::Palette::Correct);
                    EXPECT_EQ(limb->_warningColor, DTC::Palette::Warning);
                }
                for (auto* zone : Level()->GetGameObject()->GetComponentsInChildren<engine::Collider>(true)) {
                    auto* go = zone->GetGameObject();
                    // A collider belongs to the rules if its object has one of these four
                    // components or the safe zone tag. Other colliders, such as the handles, are
                    // left out of the layer check.
                    bool rules = go->GetComponent<DT::DodgeThiefLaserBehaviour>() ||
                                 go->GetComponent<DT::DodgeThiefLaserContactChecker>() ||
                                 go->GetComponent<DT::LaserObstacleBehaviour>() ||
                                 go->GetComponent<DT::DodgeThiefLandTrigger>() ||
                                 go->CompareTag(DT::DodgeThiefBodyLaserChecker::SafeZoneTag);
                    if (rules) {
                        EXPECT_EQ(go->Layer(), ignore) << go->Name;
                    }
                }
            }
        }
    }
}

// Each clip's events by name, in the controller a thief of `type` plays.
std::map<std::string, std::vector<std::string>> EventsOf(const std::string& controller) {
    // Lists are keyed by state name and keep the order of the clip's events. States with the same
    // name in two layers share one list, and a state with no clip or no events gets no entry.
    std::map<std::string, std::vector<std::string>> events;
    auto c = heist::content::art::Controller("DodgeThief", controller);
    // A controller that does not load gives an empty map, which the thief test turns into a
    // failure with its own message.
    if (!c) return events;
    for (auto& layer : c->Layers)
        for (auto& state : layer.States)
            if (state.Clip)
                for (auto& e : state.Clip->Events)
                    events[state.Name].push_back(e.FunctionName);
    return events;
}

TEST(DodgeThiefClips, TheClipsCallTheRulesAndCountTheObstaclesSoTheLevelEnds) {
    for (const char* name : {"RunThief", "SlideThief"}) {
        SCOPED_TRACE(name);
        auto events = EventsOf(name);
        ASSERT_FALSE(events.empty()) << "the controller loads";
        // Indexing the map adds an empty list for a state that is not there, so the absent one
        // counts 0. The sum of 1 means the moving state carries a single event, and the check for
        // "Running" below says which.
        EXPECT_EQ(events["Slide"].size() + events["Run"].size(), 1u);
        // Counts rather than searches, because an event placed twice in a clip would call its rule
        // twice.
        auto has = [&](const std::string& state, const std::string& fn) {
            auto& list = events[state];
            return std::count(list.begin(), list.end(), fn);
        };
        EXPECT_EQ(has(std::string(name) == "RunThief" ? "Run" : "Slide", "Running"), 1);
        EXPECT_EQ(has("Jump", "ActivateIKFromAnim"), 1);
        EXPECT_EQ(has("Land", "Run"), 1);
        EXPECT_EQ(has("Shocked", "ShowRewarded"), 1);
        EXPECT_EQ(has("Victory", "OnVictory"), 1) << "one count after the finish line";
        // A run counts each landing through OnVictory; a slide counts landings itself.
        EXPECT_EQ(has("Land", "OnVictory"), std::string(name) == "RunThief" ? 1 : 0);
    }
    for (const char* name : {"RunRig", "SlideRig"}) {
        SCOPED_TRACE(name);
        auto events = EventsOf(name);
        // Comparing the whole list means StartGame is called once and the clip calls nothing else.
        EXPECT_EQ(events["ShowVault"], std::vector<std::string>{"StartGame"});
    }
}

// Follows the camera's x through the opening shot: past the finish line at first, then below 10
// when the prompt is up, near the thief's start at x 0.
TEST_F(DodgeThiefContent, TheRigShowsTheVaultThenStartsTheGameAndThePromptAppears) {
    Start(DT::LevelType::Horizontal, 0);
    auto* camera = Game()->MiniGameCamera();
    ASSERT_NE(camera, nullptr);
    Frames(2);
    float vaultX = camera->GetTransform()->Position().x;
    EXPECT_GT(vaultX, DTC::Levels(DT::LevelType::Horizontal)[0].Finish) << "the shot starts at the vault";
    ASSERT_TRUE(WaitForPrompt());
    EXPECT_LT(camera->GetTransform()->Position().x, 10.0f) << "and ends on the thief";
    // By the time the prompt shows, the object that listens for the tap must be active, or the tap
    // it asks for would go unheard.
    EXPECT_TRUE(Game()->_inputListener->GetGameObject()->ActiveInHierarchy());
}

} // namespace
} // namespace heist::testing
