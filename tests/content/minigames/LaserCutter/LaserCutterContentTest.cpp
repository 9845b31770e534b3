// LaserCutter's level files: every authored level loads with a count it can
// reach, and the loader refuses what would soft-lock or break a level.
#include "content/minigames/LaserCutter/LaserCutterLevelData.h"

#include <gtest/gtest.h>

#include <string>

namespace heist::testing {
namespace {

namespace LCC = heist::content::lasercutter;

// Holds each level to the limits that make it winnable, then checks that the set as a whole shows
// the different rules. A file that failed to load would shorten the list, hence the size check
// first.
TEST(LaserCutterContent, EveryAuthoredLevelLoadsAndCanBeWon) {
    const auto& levels = LCC::Levels();
    ASSERT_EQ(levels.size(), LCC::LevelFiles().size()) << "every level file loads";
    // These gather over the whole set: one level of each sort is enough, and a single level may
    // supply more than one.
    bool countOfOne = false, threeActivators = false, vacuum = false;
    for (const auto& level : levels) {
        SCOPED_TRACE(level.Name);
        // The count to win lies between one and the number of activators; above that, firing them
        // all would still not finish the level.
        EXPECT_GE(level.ActivatedClipperCount, 1);
        EXPECT_LE(level.ActivatedClipperCount, int(level.Activators.size()));
        // At least as many laser devices as there are laser skins.
        EXPECT_GE(level.LaserDevices, LCC::LaserSkinCount);
        for (const auto& cell : level.VacuumCells) {
            // Cells count from zero, so the last valid column is Columns - 1 and the last valid
            // row is Rows - 1.
            EXPECT_LT(cell.X, level.Columns);
            EXPECT_LT(cell.Y, level.Rows);
        }
        countOfOne |= level.ActivatedClipperCount == 1;
        threeActivators |= level.Activators.size() >= 3;
        vacuum |= !level.VacuumCells.empty();
    }
    EXPECT_TRUE(countOfOne && threeActivators && vacuum) << "the levels teach each rule";
}

// Builds a level file from raw JSON pieces on a fixed wall of 8 by 10 blocks of 0.5, which is 4
// wide and 5 high. There are two activators unless a case passes its own, so a count of 3 is one
// too many.
std::string Level(const std::string& count, const std::string& cells, const std::string& devices,
                  const std::string& activators = R"([{"x": 1, "y": 1}, {"x": 2, "y": 2}])") {
    return R"({"name": "T", "wall": {"columns": 8, "rows": 10, "blockSize": 0.5},
               "diamond": {"x": 2, "y": 2.5}, "activators": )" +
           activators + R"(, "activatedClipperCount": )" + count + R"(, "holeDiameter": 1.2,
               "vacuumCells": )" +
           cells + R"(, "laserDevices": )" + devices + "}";
}

TEST(LaserCutterContent, BadLevelsAreRefusedNamingTheFieldAndReason) {
    struct Case {
        std::string name, text, error;
    };
    // The grid cases sit just past its edges: x 8 is the first column beyond 0 to 7, and y -1 is
    // the first row below zero. One laser device is refused here, while two pass in the good level
    // below.
    const Case cases[] = {
        {"count above the activators", Level("3", "[]", "2"), "activatedClipperCount"},
        {"count of zero", Level("0", "[]", "2"), "activatedClipperCount"},
        {"cell outside the grid", Level("1", R"([{"x": 8, "y": 0}])", "2"), "outside the 8x10 grid"},
        {"negative cell", Level("1", R"([{"x": 0, "y": -1}])", "2"), "outside the 8x10 grid"},
        {"a device short", Level("1", "[]", "1"), "laserDevices"},
        {"no activators", Level("1", "[]", "2", "[]"), "activators"},
        {"activator off the wall", Level("1", "[]", "2", R"([{"x": 9, "y": 1}])"), "outside the wall"},
        {"not JSON", "{", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = LCC::ParseLevel(c.text, "Bad.json");
        EXPECT_FALSE(parsed.Ok());
        ASSERT_FALSE(parsed.Errors.empty());
        // A case without an expected text asks just for a refusal with some message.
        if (c.error.empty()) continue;
        bool named = false;
        // The same message must hold both the reason and the file name, so that an author can tell
        // which file to mend.
        for (const auto& e : parsed.Errors)
            named |= e.find(c.error) != std::string::npos && e.find("Bad.json") != std::string::npos;
        EXPECT_TRUE(named) << parsed.Errors[0];
    }
    // The good level sits on the upper limits: cell 7, 9 is the last one of the 8x10 grid, and a
    // count of 2 equals the number of activators.
    EXPECT_TRUE(LCC::ParseLevel(Level("2", R"([{"x": 7, "y": 9}])", "2"), "Good.json").Ok());
}

} // namespace
} // namespace heist::testing
