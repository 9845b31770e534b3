// RopeDrop's authored levels and the loader's rules: every level loads with
// its wall at z = 0, five obstacles and five coins on the wall; a bad file
// names its fault and yields no level; a list with nothing to play is an
// error.
#include "content/minigames/RopeDrop/RopeDropLevelData.h"
#include "content/minigames/RopeDrop/RopeDropTemplates.h"

#include <gtest/gtest.h>

#include <string>

namespace heist::testing {
namespace {

namespace RDC = heist::content::ropedrop;

TEST(RopeDropContent, EveryAuthoredLevelLoadsWithItsWallAtZeroAndFiveOfEach) {
    ASSERT_EQ(RDC::Levels().size(), RDC::LevelFiles().size()) << "a level file failed to load (see the log)";
    // Ties the loaded list to the LevelCount constant, so the two have to change together.
    ASSERT_EQ(int(RDC::Levels().size()), RDC::LevelCount);
    for (auto& level : RDC::Levels()) {
        SCOPED_TRACE(level.Name);
        EXPECT_EQ(level.WallZ, 0.0f);
        EXPECT_EQ(level.Obstacles.size(), 5u);
        EXPECT_EQ(level.Coins.size(), 5u);
    }
    EXPECT_TRUE(RDC::Levels()[0].ReleaseAt.empty()) << "the first level is won by holding";
    EXPECT_FALSE(RDC::Levels()[1].ReleaseAt.empty()) << "the second needs a pause";
}

// Pastes its three arguments into the text as raw JSON, so a caller can pass a number, an array or
// something of the wrong type. The rest stays fixed, with the roof at 10, the ground at -100, one
// coin and one release height, so a case differs from a good level only in what it passes.
std::string Level(const std::string& wallZ, const std::string& startY, const std::string& obstacles) {
    return R"({"name":"t","wallZ":)" + wallZ + R"(,"roofY":10,"groundY":-100,"startY":)" + startY +
           R"(,"obstacles":)" + obstacles + R"(,"coins":[{"y":-5,"z":-3}],"releaseAt":[-20]})";
}

TEST(RopeDropContent, BadLevelsAreRejectedWithTheirFault) {
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    // The heights are chosen against those fixed values: a start at 20 is above the roof at 10, an
    // obstacle at -200 is below the ground at -100, and one at 5 is above a thief who starts at 0.
    const Case cases[] = {
        {"wall off zero", Level("5", "0", R"([{"y":-20}])"), "z = 0"},
        {"start above the roof", Level("0", "20", R"([{"y":-20}])"), "between the foot"},
        {"no obstacle", Level("0", "0", "[]"), "obstacles"},
        {"obstacle under the ground", Level("0", "0", R"([{"y":-200}])"), "off the wall"},
        {"obstacle above the thief", Level("0", "0", R"([{"y":5}])"), "off the wall"},
        {"a height that is text", Level("0", "0", R"([{"y":"low"}])"), "y"},
        {"not JSON", "{", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = RDC::ParseLevel(c.text, "Bad.json");
        EXPECT_FALSE(parsed.Ok());
        ASSERT_FALSE(parsed.Errors.empty());
        // Looks at the first error only, so the fault a case is about must be reported ahead of
        // any that follow from it.
        EXPECT_NE(parsed.Errors.front().find(c.fault), std::string::npos) << parsed.Errors.front();
    }
    // The same text with an obstacle at -20, between the ground and the start, has to load. This
    // shows that the cases above fail because of their changed values and not because of the
    // shared text.
    EXPECT_TRUE(RDC::ParseLevel(Level("0", "0", R"([{"y":-20}])"), "Good.json").Ok());
}

TEST(RopeDropContent, AListWithoutALoadableLevelIsAnError) {
    EXPECT_FALSE(RDC::LoadLevelList({}).Ok());
    auto missing = RDC::LoadLevelList({"/nonexistent/Level9.json"});
    EXPECT_FALSE(missing.Ok());
    // One error is for the file that could not be read, and the second, after it, for the list
    // that was left with no level.
    ASSERT_EQ(missing.Errors.size(), 2u);
    EXPECT_NE(missing.Errors[0].find("cannot be read"), std::string::npos);
    EXPECT_NE(missing.Errors[1].find("empty"), std::string::npos);
}

} // namespace
} // namespace heist::testing
