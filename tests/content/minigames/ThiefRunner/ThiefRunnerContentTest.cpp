// The authored streets and the template: every file loads and is winnable
// as written, bad files say why, and the template holds a thief for every
// rewarded item.
#include "content/minigames/ThiefRunner/ThiefRunnerLevelData.h"
#include "game/Managers/RewardedObjectManager.h"
#include "tests/content/minigames/ThiefRunner/ThiefRunnerFixture.h"

namespace heist::testing {
namespace {

using ThiefRunnerContent = ThiefRunnerFixture;

TEST_F(ThiefRunnerContent, EveryStreetFileLoadsWithTwoToFourOfficers) {
    auto& streets = TRC::Streets();
    // Equal sizes show that no listed file was dropped while loading.
    ASSERT_EQ(streets.size(), TRC::StreetFiles().size());
    for (auto& s : streets) {
        SCOPED_TRACE(s.Name);
        EXPECT_GE(s.Officers.size(), 2u);
        EXPECT_LE(s.Officers.size(), 4u);
        // Losing is an index into the officers, so with two officers only 0 and 1 pass. The cast
        // turns a negative index into a huge number, which fails as well.
        EXPECT_LT(size_t(s.Losing), s.Officers.size());
    }
}

TEST_F(ThiefRunnerContent, BadStreetFilesAreRejectedWithTheReason) {
    // The cases break one rule each: not an object, a single officer, lane 5, losing index 3 with
    // two officers, and a solution that stays in lane 1 where an officer stands at z 20.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[1]", "a level is a JSON object"},
        {R"({"name":"x","finish":60,"officers":[{"lane":1,"z":20}],"coins":[],"solution":[{"at":0,"lane":0}],"losing":0})",
         "officers"},
        {R"({"name":"x","finish":60,"officers":[{"lane":5,"z":20},{"lane":0,"z":30}],"coins":[],"solution":[{"at":0,"lane":2}],"losing":0})",
         "lane"},
        {R"({"name":"x","finish":60,"officers":[{"lane":1,"z":20},{"lane":0,"z":30}],"coins":[],"solution":[{"at":0,"lane":2}],"losing":3})",
         "losing"},
        {R"({"name":"x","finish":60,"officers":[{"lane":1,"z":20},{"lane":0,"z":30}],"coins":[],"solution":[{"at":0,"lane":1}],"losing":0})",
         "the solution runs into this officer"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = TRC::ParseStreet(c.text, "test.json");
        EXPECT_FALSE(parsed.Ok());
        bool named = false;
        // One message containing the expected words is enough; the parser may report others beside
        // it.
        for (auto& e : parsed.Errors)
            named = named || e.find(c.reason) != std::string::npos;
        EXPECT_TRUE(named) << (parsed.Errors.empty() ? "" : parsed.Errors.front());
    }
    // An empty file list has to be reported as an error, not accepted as a game without streets.
    EXPECT_FALSE(TRC::LoadStreetList({}).Errors.empty());
}

TEST_F(ThiefRunnerContent, TheTemplateHoldsAThiefForEveryRewardedItemAndNoOwnRestart) {
    Start(0);
    auto* items = GameManager::RewardedObjectManager();
    // Without a rewarded object manager in the scene, the template is held to two thieves.
    int count = items ? items->GetItemCount(Managers::MiniGameTypes::ThiefRunner) : 2;
    EXPECT_EQ(int(Gameplay()->_thiefs.size()), count);
    EXPECT_EQ(int(Gameplay()->_levels.size()), int(TRC::Streets().size()));
    EXPECT_FALSE(Game()->HasOwnRestartSystem());
    EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
    EXPECT_NE(Game()->MiniGameCamera(), nullptr);
}

} // namespace
} // namespace heist::testing
