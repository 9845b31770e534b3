// KeyDots' authored levels and the loader's rules: every level loads, has a
// Right and an Opposite link and is not solved at start; a bad file names
// its fault and yields no level.
#include "content/minigames/KeyDots/KeyDotsLevelData.h"
#include "content/minigames/KeyDots/KeyDotsTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace heist::testing {
namespace {

namespace KD = heist::content::keydots;

// Compares the loaded levels with the list of files first, because a file that fails to load would
// otherwise just be absent from the loop.
TEST(KeyDotsContent, EveryAuthoredLevelLoadsWithBothKindsOfLink) {
    ASSERT_EQ(KD::Levels().size(), KD::LevelFiles().size()) << "a level file failed to load (see the log)";
    ASSERT_EQ(int(KD::Levels().size()), KD::LevelCount);
    // Expected pin counts by level index. The loop reads this array with the same index, so a
    // fourth level needs a fourth entry here.
    const int pins[] = {3, 4, 5};
    for (size_t i = 0; i < KD::Levels().size(); ++i) {
        const KD::LevelPlan& level = KD::Levels()[i];
        SCOPED_TRACE(level.Name);
        EXPECT_EQ(int(level.Pins.size()), pins[i]);
        bool right = false, opposite = false;
        for (auto& pin : level.Pins)
            for (auto& link : pin.Links) {
                // The flags gather over the whole level: a Right link on one pin and an Opposite
                // link on another are enough.
                right |= link.Effect == EffectType::Right;
                opposite |= link.Effect == EffectType::Opposite;
            }
        EXPECT_TRUE(right && opposite);
        // The solve order must have as many entries as there are pins, so that each one has a turn
        // in which it can be put in place.
        EXPECT_EQ(KD::SolveOrder(level).size(), level.Pins.size());
        // The environment's numeric value must equal the level's index, which makes the order of
        // that enum part of the check.
        EXPECT_EQ(int(level.Environment), int(i)) << "the levels show the default, wood and marble tables";
    }
}

// Builds a level file around the given pins. The default key goes with three pins, so a case that
// wants another fault to show keeps to three.
std::string Level(const std::string& pins, const std::string& key = "Three") {
    return R"({"name":"t","keyType":")" + key + R"(","environment":"Default","pins":[)" + pins + "]}";
}

TEST(KeyDotsContent, BadLevelsAreRejectedWithTheirFault) {
    // A valid pin that starts at 0 with its ghost at 1, so a level containing it is not solved at
    // the start.
    const std::string ok = R"({"x":0,"bottom":-1,"top":1,"start":0,"ghost":1})";
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    // The cases keep the rest of the file valid so that the named fault stands out. In the solved
    // case the pins start 0, 0.1 and 0 away from their ghosts, so a gap of 0.1 still counts as in
    // place. In the loop case pin 0 is driven by pin 1 and pin 1 by pin 0. The link to no pin
    // names index 7 where three pins give 0 to 2.
    const Case cases[] = {
        {"zero-length track", Level(ok + "," + ok + R"(,{"x":1,"bottom":1,"top":1,"start":0,"ghost":1})"),
         "top equals bottom"},
        {"pin count unlike the key", Level(ok + "," + ok), "3 pins"},
        {"every pin in place",
         Level(R"({"x":0,"bottom":-1,"top":1,"start":0.5,"ghost":0.5},)"
               R"({"x":1,"bottom":-1,"top":1,"start":0.2,"ghost":0.3},)"
               R"({"x":2,"bottom":-1,"top":1,"start":0.9,"ghost":0.9})"),
         "solved at start"},
        {"links loop",
         Level(
             R"({"x":0,"bottom":-1,"top":1,"start":0,"ghost":1,"links":[{"from":1,"effect":"Right"}]},)"
             R"({"x":1,"bottom":-1,"top":1,"start":0,"ghost":1,"links":[{"from":0,"effect":"Opposite"}]},)" +
             ok),
         "loop"},
        {"a pin driving itself",
         Level(R"({"x":0,"bottom":-1,"top":1,"start":0,"ghost":1,"links":[{"from":0,"effect":"Right"}]},)" +
               ok + "," + ok),
         "itself"},
        {"a link to no pin",
         Level(R"({"x":0,"bottom":-1,"top":1,"start":0,"ghost":1,"links":[{"from":7,"effect":"Right"}]},)" +
               ok + "," + ok),
         "from"},
        {"unknown key type", Level(ok + "," + ok + "," + ok, "Seven"), "keyType"},
        {"no pins", Level(""), "pins"},
        {"not JSON", "{", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = KD::ParseLevel(c.text, "test.json");
        EXPECT_FALSE(result.Ok());
        ASSERT_FALSE(result.Errors.empty());
        // Looks through the whole list of messages, as a bad level may report more than the fault
        // under test.
        bool named = std::any_of(result.Errors.begin(), result.Errors.end(),
                                 [&](const std::string& e) { return e.find(c.fault) != std::string::npos; });
        EXPECT_TRUE(named) << result.Errors.front();
    }
    // Three plain pins without links are accepted, which shows that the builder and the shared pin
    // are not what gets the cases refused.
    EXPECT_TRUE(KD::ParseLevel(Level(ok + "," + ok + "," + ok), "test.json").Ok());
}

} // namespace
} // namespace heist::testing
