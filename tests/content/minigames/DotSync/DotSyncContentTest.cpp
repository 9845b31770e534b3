// DotSync's authored levels: what the loader refuses, the rules our own
// levels keep, and that each level's solution wins it.
#include "tests/content/minigames/DotSync/DotSyncContentFixture.h"

#include "content/minigames/DotSync/DotSyncLevelFile.h"
#include "services/boot/ContentPath.h"

namespace heist::testing {
namespace {

using DSC::LevelPlan;

// A small good level; each case breaks one thing in it.
std::string LevelText(const std::string& slots, const std::string& extra = R"("solution": ["Right"])") {
    // Wraps slots in an otherwise good level with tilt 20. The second argument replaces the
    // default solution of one Right swipe, which is how the case with an empty solution is made.
    return R"({"name": "Test", "tilt": 20, "slots": [)" + slots + "], " + extra + "}";
}
// A holds the red dot and leads Right to B, the red target, and B leads Left back to A. One Right
// swipe therefore solves it, and the relation holds from both sides.
const std::string GoodSlots =
    R"({"id": "A", "at": [-1, 0], "dot": "Red", "neighbours": [{"way": "Right", "to": "B"}]},
       {"id": "B", "at": [1, 0], "target": "Red", "neighbours": [{"way": "Left", "to": "A"}]})";

// Proves that the base level is accepted, so that a refusal in the cases below comes from what
// each case changes.
TEST(DotSyncLevels, AGoodLevelLoads) {
    auto parsed = DSC::ParseLevel(LevelText(GoodSlots), "good.json");
    ASSERT_TRUE(parsed.Ok()) << (parsed.Errors.empty() ? "" : parsed.Errors[0]);
    const LevelPlan& level = *parsed.Level;
    EXPECT_EQ(level.Slots.size(), 2u);
    EXPECT_FLOAT_EQ(level.Tilt, 20.0f);
    EXPECT_EQ(level.Slots[1].Target, DotSync::DotColor::Red);
    ASSERT_EQ(level.Slots[0].Neighbours.size(), 1u);
    EXPECT_EQ(level.Slots[0].Neighbours[0].Way, DotSync::Direction::Right);
    EXPECT_EQ(level.Solution, std::vector<DotSync::Direction>{DotSync::Direction::Right});
}

// Each case pairs a broken level with words the refusal must contain. The too-steep case writes
// out its whole text because LevelText fixes the tilt at 20.
TEST(DotSyncLevels, BadLevelsAreRefusedNamingFilePathAndReason) {
    struct Case {
        const char* Name;
        // A std::string because LevelText builds most of these texts at run time.
        std::string Text;
        const char* Says;
    } cases[] = {
        {"no target",
         LevelText(R"({"id": "A", "at": [-1, 0], "dot": "Red", "neighbours": [{"way": "Right", "to": "B"}]},
                      {"id": "B", "at": [1, 0], "neighbours": [{"way": "Left", "to": "A"}]})"),
         "no slot is a target"},
        {"one slot", LevelText(R"({"id": "A", "at": [0, 0], "target": "Red"})"), "slots"},
        {"unknown neighbour",
         LevelText(R"({"id": "A", "at": [-1, 0], "neighbours": [{"way": "Right", "to": "Q"}]},
                      {"id": "B", "at": [1, 0], "target": "Red"})"),
         "no slot is called \"Q\""},
        {"not a swipe",
         LevelText(R"({"id": "A", "at": [-1, 0], "neighbours": [{"way": "Sideways", "to": "B"}]},
                      {"id": "B", "at": [1, 0], "target": "Red"})"),
         "is not a swipe"},
        {"Default is no swipe",
         LevelText(R"({"id": "A", "at": [-1, 0], "neighbours": [{"way": "Default", "to": "B"}]},
                      {"id": "B", "at": [1, 0], "target": "Red"})"),
         "is not a swipe"},
        {"bad colour",
         LevelText(
             R"({"id": "A", "at": [-1, 0], "dot": "Blue"}, {"id": "B", "at": [1, 0], "target": "Red"})"),
         "is not None, Red or Green"},
        {"off the board",
         LevelText(R"({"id": "A", "at": [-9, 0]}, {"id": "B", "at": [1, 0], "target": "Red"})"),
         "off the board"},
        {"twice the same id",
         LevelText(R"({"id": "A", "at": [-1, 0]}, {"id": "A", "at": [1, 0], "target": "Red"})"),
         "is used twice"},
        {"two ways the same",
         LevelText(
             R"({"id": "A", "at": [-1, 0], "neighbours": [{"way": "Right", "to": "B"}, {"way": "Right", "to": "C"}]},
                      {"id": "B", "at": [1, 0], "target": "Red"}, {"id": "C", "at": [1, 1]})"),
         "already leads elsewhere"},
        {"its own neighbour",
         LevelText(R"({"id": "A", "at": [-1, 0], "neighbours": [{"way": "Up", "to": "A"}]},
                      {"id": "B", "at": [1, 0], "target": "Red"})"),
         "not its own neighbour"},
        {"too steep", R"({"name": "T", "tilt": 80, "slots": [)" + GoodSlots + R"(], "solution": ["Right"]})",
         "tilt"},
        {"no solution", LevelText(GoodSlots, R"("solution": [])"), "solution"},
        {"not JSON", "{\"name\": ", "bad.json"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto parsed = DSC::ParseLevel(c.Text, "bad.json");
        EXPECT_FALSE(parsed.Ok());
        ASSERT_FALSE(parsed.Errors.empty());
        // Any error in the list may match, but one and the same error must hold both the expected
        // words and the file name. Further errors beside it are allowed.
        bool says = false;
        for (auto& e : parsed.Errors)
            says |= e.find(c.Says) != std::string::npos && e.find("bad.json") != std::string::npos;
        EXPECT_TRUE(says) << parsed.Errors[0];
    }
}

TEST(DotSyncLevels, AnEmptyLevelListIsRefused) {
    // With no files there is nothing to fail on but the emptiness itself, and that error must be
    // the last in the list.
    auto none = DSC::LoadLevelList({});
    EXPECT_FALSE(none.Ok());
    ASSERT_FALSE(none.Errors.empty());
    EXPECT_NE(none.Errors.back().find("the level list is empty"), std::string::npos);
    auto missing = DSC::LoadLevelList({"/nonexistent/Level1.json"});
    EXPECT_FALSE(missing.Ok()) << "a list whose every file fails is empty too";
    EXPECT_EQ(missing.Errors.size(), 2u) << "the file, then the empty list";
}

// ParseLevel accepts this level: one-sided relations and a dot on its own target are not loading
// errors, and only the separate checks report them.
TEST(DotSyncLevels, TheAuthoringChecksCatchOneSidedRelationsAndDotsOnTheirOwnTarget) {
    auto parsed = DSC::ParseLevel(
        LevelText(
            R"({"id": "A", "at": [-1, 0], "dot": "Red", "target": "Red", "neighbours": [{"way": "Right", "to": "B"}]},
                     {"id": "B", "at": [1, 0], "target": "Green", "neighbours": [{"way": "Up", "to": "A"}]})"),
        "lopsided.json");
    ASSERT_TRUE(parsed.Ok());
    // Each relation is judged by itself. A's Right would need a Left from B, and B's Up would need
    // a Down from A; neither exists, which makes two messages.
    EXPECT_EQ(DSC::CheckBothSides(*parsed.Level, "lopsided.json").size(), 2u)
        << "A leads Right to B but B does not lead Left back, and B's Up is no way back either";
    // Only A counts, with a red dot on a red target; B has a target but no dot.
    EXPECT_EQ(DSC::CheckNoDotOnItsOwnTarget(*parsed.Level, "lopsided.json").size(), 1u);
}

TEST(DotSyncLevels, OurLevelsAllLoadAndKeepTheAuthoringRules) {
    // Equal sizes also let the loop use one index for both lists, so that a message names the file
    // its level came from.
    ASSERT_EQ(DSC::Levels().size(), DSC::LevelFiles().size()) << "every level file loads";
    ASSERT_GE(DSC::Levels().size(), 3u);
    for (size_t i = 0; i < DSC::Levels().size(); ++i) {
        const LevelPlan& level = DSC::Levels()[i];
        SCOPED_TRACE(level.Name);
        // Compared with an empty list instead of asking for emptiness, so that a failure prints
        // the messages.
        EXPECT_EQ(DSC::CheckBothSides(level, DSC::LevelFiles()[i]), std::vector<std::string>{});
        EXPECT_EQ(DSC::CheckNoDotOnItsOwnTarget(level, DSC::LevelFiles()[i]), std::vector<std::string>{});
    }
}

// Pins the features each of the first three levels must keep, so editing a level file can fail
// here although the level still loads and can be won.
TEST(DotSyncLevels, EachLevelTeachesWhatItIsFor) {
    const auto& levels = DSC::Levels();
    ASSERT_GE(levels.size(), 3u);
    // Counts the slots of a level that satisfy the given test.
    auto count = [](const LevelPlan& l, auto pred) {
        int n = 0;
        for (auto& s : l.Slots)
            n += pred(s) ? 1 : 0;
        return n;
    };
    auto isTarget = [](const DSC::SlotPlan& s) { return s.Target != DotSync::DotColor::None; };
    // The first level has exactly two dots and two targets.
    EXPECT_EQ(count(levels[0], [](auto& s) { return s.Dot != DotSync::DotColor::None; }), 2);
    EXPECT_EQ(count(levels[0], isTarget), 2);
    // The second level needs at least one star on a slot that is no target, and exactly one star
    // on a target.
    EXPECT_GE(count(levels[1], [](auto& s) { return s.Star && s.Target == DotSync::DotColor::None; }), 1);
    EXPECT_EQ(count(levels[1], [&](auto& s) { return s.Star && isTarget(s); }), 1);
    EXPECT_EQ(levels[2].Slots.size(), 8u);
    int diagonals = 0;
    // Counts a direction as diagonal when its enum value is UpRight or higher, so this relies on
    // the straight directions standing before UpRight. Relations are stored from both ends, so one
    // diagonal track adds 2 and the minimum of 4 means two such tracks.
    for (auto& s : levels[2].Slots)
        for (auto& n : s.Neighbours)
            diagonals += int(n.Way) >= int(DotSync::Direction::UpRight) ? 1 : 0;
    EXPECT_GE(diagonals, 4);
}

class DotSyncContent : public DotSyncContentFixture {};

TEST_F(DotSyncContent, EachLevelIsWonByItsSolution) {
    for (int level = 0; level < int(DSC::Levels().size()); ++level) {
        SCOPED_TRACE(DSC::Levels()[size_t(level)].Name);
        // The framework has already run SetUp once, so each round first tears that down and builds
        // a new engine; the last round is left for the framework's own TearDown.
        TearDown();
        SetUp();
        Start(level);
        ASSERT_TRUE(WaitForBoard()) << "the camera's Enter clip ends with CameraStartFinished";
        ASSERT_TRUE(PlaySolution()) << "the bag's Finish clip ends with Finish";
        // PlaySolution also returns true after a loss, so the result itself is compared.
        EXPECT_EQ(_finished, std::optional<bool>(true));
        EXPECT_EQ(Game()->FulfilledCount(), Game()->TargetCount());
        // The script must be used up by the time the level is won, so a solution with swipes left
        // over does not pass.
        EXPECT_TRUE(_player->Done());
    }
}

TEST_F(DotSyncContent, TheFirstLevelsLinesCrossWithAGap) {
    Start(0);
    ASSERT_TRUE(WaitForBoard());
    // One track stays whole and the other becomes two pieces: 1 + 2 = 3.
    EXPECT_EQ(Game()->Lines().size(), 3u) << "two tracks, one cut where they cross";
    EXPECT_NEAR(Game()->RotateX(), 30.0f, 1e-3f);
}

} // namespace
} // namespace heist::testing
