// CableConnection's authored levels, the loader's rules and the template:
// each level loads with four pairs of red, blue, green and purple ends at
// rest points apart; a bad file names its fault and yields no level (above
// all one that could never be finished); the template builds both kinds
// with their ends wired and the restart switches off.
#include "content/minigames/CableConnection/CableConnectionLevelFile.h"
#include "content/minigames/CableConnection/CableConnectionTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "minigames/CableConnection/CableConnectionLevel1.h"
#include "minigames/CableConnection/CableConnectionLevel2.h"
#include "minigames/CableConnection/CableConnectionMinigameManager.h"
#include "minigames/CableConnection/CableConnectionTypes.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace heist::testing {
namespace {

namespace CCC = heist::content::cableconnection;

// Checks the levels as loaded, in stages: the counts first, then the kind of each slot, then the
// ends of each level. The two size checks are ASSERTs because the lines below them index Levels()
// directly, and a file that failed to load would leave the list shorter than LevelFiles().
TEST(CableConnectionContent, EachLevelHasFourPairsOfEveryColourAtRestPointsApart) {
    ASSERT_EQ(CCC::Levels().size(), CCC::LevelFiles().size()) << "a level file failed to load (see the log)";
    ASSERT_EQ(int(CCC::Levels().size()), CCC::LevelCount);
    EXPECT_EQ(CCC::Levels()[0].Kind, CCC::LevelKind::Car);
    EXPECT_EQ(CCC::Levels()[1].Kind, CCC::LevelKind::Box);
    for (auto& level : CCC::Levels()) {
        SCOPED_TRACE(level.Name);
        // The braces zero the four counters, and the colour's enum value serves as the index.
        // Requiring 2 in each slot also fixes the total at eight ends.
        std::array<int, 4> count{};
        for (auto& end : level.Ends)
            ++count[size_t(end.Color)];
        EXPECT_EQ(count, (std::array<int, 4>{2, 2, 2, 2}));
        EXPECT_GE(CCC::JoinablePairs(level.Ends), CCC::PairsToWin);
        EXPECT_GT(level.GainedScore, 0);
        // The joints too lie apart, so two joined pairs never hide each other.
        std::vector<std::pair<float, float>> joints;
        // Visits each unordered pair of ends once and keeps the midpoint of those sharing a
        // colour. Red ends at (-1, 1.5) and (1, 1.5), for example, give a joint at (0, 1.5). With
        // two ends per colour this yields four joints.
        for (size_t i = 0; i < level.Ends.size(); ++i)
            for (size_t j = i + 1; j < level.Ends.size(); ++j)
                if (level.Ends[i].Color == level.Ends[j].Color)
                    joints.push_back(
                        {(level.Ends[i].X + level.Ends[j].X) / 2, (level.Ends[i].Y + level.Ends[j].Y) / 2});
        // Four joints make six distances, and each must be strictly greater than 0.4. Rows one
        // unit apart, as in FourPairs below, pass with joints at y 1.5, 0.5, -0.5 and -1.5.
        for (size_t i = 0; i < joints.size(); ++i)
            for (size_t j = i + 1; j < joints.size(); ++j)
                EXPECT_GT(std::hypot(joints[i].first - joints[j].first, joints[i].second - joints[j].second),
                          0.4f);
    }
}

// Pastes both arguments in as raw JSON. The kind must therefore bring its own quotes, and the ends
// come as comma-separated objects without brackets; an empty string gives an empty array.
std::string Level(const std::string& kind, const std::string& ends) {
    return R"({"name":"t","kind":)" + kind + R"(,"gainedScore":100,"ends":[)" + ends + "]}";
}

// A valid base that the bad cases extend or cut by text search. It has no trailing comma, so
// additions start with one, and the purple ends must stay last because the cuts below rely on that
// order.
const std::string FourPairs = R"({"color":"red","x":-1,"y":1.5},{"color":"red","x":1,"y":1.5},)"
                              R"({"color":"blue","x":-1,"y":0.5},{"color":"blue","x":1,"y":0.5},)"
                              R"({"color":"green","x":-1,"y":-0.5},{"color":"green","x":1,"y":-0.5},)"
                              R"({"color":"purple","x":-1,"y":-1.5},{"color":"purple","x":1,"y":-1.5})";

// Each case alters a level in one respect and looks for a fragment of the resulting message, so
// the wording around that fragment may change freely.
TEST(CableConnectionContent, BadLevelsAreRejectedWithTheirFault) {
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    // The last ",{" starts the second purple end, so the cut leaves seven ends. Adding a red one
    // makes eight again, but as three red, two blue, two green and one purple: three pairs only.
    std::string threePairs = FourPairs.substr(0, FourPairs.rfind(",{")) + R"(,{"color":"red","x":0,"y":-2})";
    // The second case cuts before the first purple end, keeping the comma, and ends with three
    // red, three green and two blue, again three pairs. In the third, the red end at (1.2, 1.4)
    // lies about 0.22 from the one at (1, 1.5).
    const Case cases[] = {
        {"three pairs and a lone end", Level("\"car\"", threePairs), "fewer than four"},
        {"eight ends of three colours",
         Level("\"box\"", FourPairs.substr(0, FourPairs.find(R"({"color":"purple")")) +
                              R"({"color":"red","x":-1,"y":-1.5},{"color":"green","x":1,"y":-1.5})"),
         "fewer than four"},
        {"two ends at one rest point", Level("\"car\"", FourPairs + R"(,{"color":"red","x":1.2,"y":1.4})"),
         "overlaps"},
        {"an unknown colour", Level("\"car\"", FourPairs + R"(,{"color":"pink","x":0,"y":-2})"), "purple"},
        {"an end off the board", Level("\"car\"", FourPairs + R"(,{"color":"red","x":5,"y":0})"), "x"},
        {"an unknown kind", Level("\"bike\"", FourPairs), "\"car\" or \"box\""},
        {"no ends", Level("\"car\"", ""), "ends"},
        {"not an object", "[1, 2]", "JSON object"},
        {"not JSON", "{", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = CCC::ParseLevel(c.text, "Bad.json");
        EXPECT_FALSE(parsed.Ok());
        ASSERT_FALSE(parsed.Errors.empty());
        EXPECT_NE(parsed.Errors.front().find(c.fault), std::string::npos) << parsed.Errors.front();
    }
    // The unaltered base must load, which shows that the rejections above come from the edits and
    // not from the base itself.
    EXPECT_TRUE(CCC::ParseLevel(Level("\"car\"", FourPairs), "Good.json").Ok());
}

TEST(CableConnectionContent, AListWithoutALoadableLevelIsAnError) {
    EXPECT_FALSE(CCC::LoadLevelList({}).Ok());
    auto missing = CCC::LoadLevelList({"/nonexistent/Car9.json"});
    EXPECT_FALSE(missing.Ok());
    // The complaint about the empty list is expected last, after whatever was reported for the
    // file itself.
    EXPECT_NE(missing.Errors.back().find("empty"), std::string::npos);
}

TEST(CableConnectionContent, TheTemplateBuildsBothKindsWithTheirEndsWired) {
    // The variable shares its name with the engine namespace. Name lookup before :: ignores
    // variables, so engine::Instantiate and the like still resolve.
    EngineHarness engine;
    ::CableConnection::RegisterCableConnectionTypes();
    engine::Ref<engine::GameObject> root = engine::Instantiate(CCC::MakeMiniGameTemplate());
    ASSERT_TRUE(root);
    auto* game = root->GetComponent<::CableConnection::CableConnectionMinigameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->_gameType, Managers::MiniGameTypes::CableConnection);
    EXPECT_FALSE(game->HideRestartButton());
    EXPECT_FALSE(game->HasOwnRestartSystem());
    EXPECT_FALSE(game->HasOwnKeyCollectionImplementation());
    // The loop pairs _levelDatas[i] with Levels()[i], so both lists must keep the same order: car
    // first, box second.
    ASSERT_EQ(game->_levelDatas.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        engine::Ref<engine::GameObject> levelObject = engine::Instantiate(game->_levelDatas[i]);
        ASSERT_TRUE(levelObject);
        // Fetched through the base class, so the dynamic_cast below is what proves which kind was
        // built.
        auto* level = levelObject->GetComponent<::CableConnection::CableConnectionLevelData>();
        ASSERT_NE(level, nullptr);
        if (i == 0) {
            auto* car = dynamic_cast<::CableConnection::CableConnectionLevel1*>(level);
            ASSERT_NE(car, nullptr);
            // The null check comes first so that HasParameter is not called on an unwired
            // animator. The parameter must match in both name and type.
            EXPECT_TRUE(car->_carAnimator && car->_carAnimator->HasParameter(
                                                 "Speed", engine::AnimatorControllerParameterType::Float));
            EXPECT_TRUE(car->_carAnimatorEventHandler);
        } else {
            auto* box = dynamic_cast<::CableConnection::CableConnectionLevel2*>(level);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->_boxAnimator && box->_boxAnimator->HasParameter(
                                                 "Speed", engine::AnimatorControllerParameterType::Float));
            EXPECT_TRUE(box->_thiefAnimator && box->_doorAnimator && box->_thiefAnimatorEventHandler &&
                        box->_boxAnimatorEventHandler);
        }
        EXPECT_TRUE(level->Camera && level->Canvas && level->CanvasInput() && level->DirectionalLight);
        EXPECT_TRUE(level->_cameraAnimator && level->_cameraAnimEventTriggerDetector);
        EXPECT_EQ(level->GainedScore, CCC::Levels()[i].GainedScore);
        // Controllers are matched to the authored ends by index, so the template must create them
        // in file order. The ASSERT keeps that index within both lists.
        ASSERT_EQ(level->RopeControllers.size(), CCC::Levels()[i].Ends.size());
        for (size_t e = 0; e < level->RopeControllers.size(); ++e) {
            auto* end = level->RopeControllers[e].Get();
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->SlotColor, CCC::Levels()[i].Ends[e].Color);
            auto* box = end->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->IsTrigger()) << "a cable end's contact is a trigger enter";
        }
        engine::Object::Destroy(levelObject.Get());
    }
    engine::Object::Destroy(root.Get());
}

} // namespace
} // namespace heist::testing
