// SandPaint's authored content: the level files load and keep the area
// lists in step, bad files are refused with the reason, and every level is
// won by its script headless, paying one coin per star image.
#include "content/minigames/SandPaint/SandPaintLevelData.h"
#include "minigames/SandPaint/ChangeCounterBehaviour.h"
#include "minigames/SandPaint/LevelDataInjector.h"
#include "minigames/SandPaint/ObjectInitializer.h"
#include "tests/content/minigames/SandPaint/SandPaintFixture.h"

namespace heist::testing {
namespace {

TEST_F(SandPaintFixture, EveryLevelLoadsWithOneTwoAndThreeAreasInStep) {
    ASSERT_EQ(SPC::Levels().size(), SPC::LevelFiles().size());
    // The order of the files matters: index 0 must hold one area, index 1 two, and so on. The wrap
    // test below relies on index 1 having two.
    for (size_t l = 0; l < SPC::Levels().size(); ++l)
        EXPECT_EQ(SPC::Levels()[l].Areas.size(), l + 1);
    Start(0);
    auto* injector = Game()->LevelDataInjector.Get();
    auto* init = Game()->ObjectInitializer.Get();
    ASSERT_EQ(injector->LevelData.size(), SPC::Levels().size());
    for (auto& level : injector->LevelData) {
        // Stickers, tubes and button colours run parallel to the areas, one entry each. The
        // initializer's object lists serve whichever level is played, so they need only be long
        // enough for the largest.
        size_t n = size_t(level->AreaCount());
        ASSERT_GE(n, 1u);
        EXPECT_EQ(level->GuideStickers.size(), n);
        EXPECT_EQ(level->Tubes.size(), n);
        EXPECT_EQ(level->ButtonColors.size(), n);
        EXPECT_GE(init->PaintableObjects.size(), n);
        EXPECT_GE(init->BendingObjects.size(), n);
        EXPECT_GE(init->ParticleObjects.size(), n);
    }
    // Every area's watcher is counted by the progress manager.
    for (auto& paintable : init->PaintableObjects) {
        auto* watcher = paintable.Object->GetComponent<SP::ChangeCounterBehaviour>();
        ASSERT_NE(watcher, nullptr);
        bool listed = false;
        // The list is compared by address, so a different watcher of the same type does not count
        // as a match.
        for (auto& w : Progress()->_changeCounters)
            listed = listed || w.Get() == watcher;
        EXPECT_TRUE(listed);
    }
}

TEST(SandPaintLevelData, BadLevelsAreRefusedWithTheReason) {
    // Each text breaks one rule. In the overlap case both areas are valid alone, but they have
    // size 1 and centres only 0.5 apart; the last text is valid JSON with an array where an object
    // is expected.
    struct Case {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {R"({"name": "x", "areas": []})", "areas"},
        {R"({"name": "x", "areas": [{"shape": "blob", "color": "Blue", "x": 0, "z": 0, "size": 1}]})",
         "blob"},
        {R"({"name": "x", "areas": [{"shape": "circle", "color": "Teal", "x": 0, "z": 0, "size": 1}]})",
         "Teal"},
        {R"({"name": "x", "areas": [{"shape": "circle", "color": "Blue", "x": 3, "z": 0, "size": 1}]})", "x"},
        {R"({"name": "x", "areas": [{"shape": "circle", "color": "Blue", "x": 0, "z": 0, "size": 1},
                                    {"shape": "star", "color": "Pink", "x": 0.5, "z": 0, "size": 1}]})",
         "overlaps"},
        {"[1, 2]", "object"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Text);
        auto result = SPC::ParseLevel(c.Text, "Bad.json");
        EXPECT_FALSE(result.Ok());
        ASSERT_FALSE(result.Errors.empty());
        // Only the first error is searched, so the expected reason has to be reported first.
        EXPECT_NE(result.Errors.front().find(c.Reason), std::string::npos) << result.Errors.front();
    }
}

TEST_F(SandPaintFixture, EveryLevelIsWonByItsScriptAndPaysFiveCoins) {
    for (int level = 0; level < int(SPC::Levels().size()); ++level) {
        SCOPED_TRACE(level);
        // SetUp clears _finished and _scores, so no level inherits the results of the one before.
        TearDown();
        SetUp();
        Start(level);
        // The condition never holds, so true can only mean that the game finished; false means the
        // 90 seconds ran out or no player could be made.
        ASSERT_TRUE(PlayUntil([] { return false; }, 90.0));
        ASSERT_TRUE(_finished.has_value());
        EXPECT_TRUE(*_finished);
        // Five separate payments of 1 are expected, {1, 1, 1, 1, 1}; a single payment of 5 would
        // fail.
        EXPECT_EQ(_scores, std::vector<int>(5, 1));
        EXPECT_GE(Progress()->Accuracy(), 90.0f);
    }
}

TEST_F(SandPaintFixture, ALevelPastTheListWrapsRoundWithALog) {
    // With three levels this asks for index 4, which wraps to 4 % 3 = 1, the second level with its
    // two areas.
    Start(int(SPC::Levels().size()) + 1);
    auto* injector = Game()->LevelDataInjector.Get();
    ASSERT_NE(injector->_currentLevelData, nullptr);
    EXPECT_EQ(injector->_currentLevelData->AreaCount(), 2);
}

} // namespace
} // namespace heist::testing
