// The authored climbs and the template: every file loads and is climbable
// as written, bad files say why, every level binds its win and its wire, and
// Climb plays alone under the harness, named by no kind.
#include "content/MiniGameContent.h"
#include "content/minigames/Climb/ClimbLevelData.h"
#include "minigames/Climb/Climb_Level.h"
#include "minigames/Climb/Climb_TriggerZone.h"
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"
#include "tests/content/minigames/Climb/ClimbFixture.h"

namespace heist::testing {
namespace {

using ClimbContent = ClimbFixture;

// Besides checking each climb's shape, pins the number of levels and of beams in each, so adding a
// level or a beam means updating the list at the end.
TEST_F(ClimbContent, EveryLevelFileLoadsWithBeamsOnAlternatingSides) {
    auto& levels = CC::Levels();
    ASSERT_EQ(levels.size(), CC::LevelFiles().size());
    ASSERT_FALSE(levels.empty());
    std::vector<size_t> beams;
    for (auto& plan : levels) {
        SCOPED_TRACE(plan.Name);
        beams.push_back(plan.Beams.size());
        // Neighbours must differ in the sign of X: -1.2 followed by 1.2 passes, -1.2 followed by
        // -1.0 does not. Writing the bound as i + 1 < size keeps an empty list from wrapping below
        // zero.
        for (size_t i = 0; i + 1 < plan.Beams.size(); ++i)
            EXPECT_NE(plan.Beams[i].X < 0, plan.Beams[i + 1].X < 0);
        // The wire may not hang on the last beam, where the climb is won. With 5 beams the highest
        // index allowed is 3.
        EXPECT_LT(size_t(plan.Wire) + 1, plan.Beams.size());
    }
    EXPECT_EQ(beams, (std::vector<size_t>{5, 6}));
}

TEST_F(ClimbContent, BadLevelFilesAreRejectedWithTheReason) {
    // Three beams that are valid together, shared by the cases that break only the coins or the
    // wire. In those cases a beam error cannot be what gets the file rejected.
    const std::string beams =
        R"("beams":[{"x":-1.2,"y":0,"length":2.4},{"x":1.2,"y":2.4,"length":2.4},{"x":-1.2,"y":4.8,"length":2.4}])";
    struct Case {
        std::string text;
        // A piece of the expected message, not all of it, so the wording around it can change
        // freely.
        const char* reason;
    } cases[] = {
        {"[1]", "a level is a JSON object"},
        {R"({"name":"x","beams":[{"x":-1.2,"y":0,"length":2.4}],"coins":[],"wire":0})", "beams"},
        {R"({"name":"x","beams":[{"x":-1.2,"y":0,"length":2.4},{"x":-1.0,"y":2.4,"length":2.4}],"coins":[],"wire":0})",
         "alternate"},
        {R"({"name":"x","beams":[{"x":-1.2,"y":0,"length":2.4},{"x":1.2,"y":5,"length":2.4}],"coins":[],"wire":0})",
         "1.6 to 3.2"},
        {R"({"name":"x","beams":[{"x":-0.4,"y":0,"length":3.0},{"x":0.5,"y":2.4,"length":2.4}],"coins":[],"wire":0})",
         "facing tip"},
        {R"({"name":"x",)" + beams + R"(,"coins":[],"wire":2})", "before the last"},
        {R"({"name":"x",)" + beams + R"(,"coins":[{"beam":4,"at":0.5}],"wire":0})", "names no beam"},
        {R"({"name":"x",)" + beams + R"(,"coins":[{"beam":0,"at":1.1}],"wire":0})", "past the beam's tip"},
        {R"({"name":"x",)" + beams + R"(,"coins":[],"wire":"one"})", "wire"},
    };
    // Each text must fail and at least one of its errors must hold the reason. Other errors beside
    // it are allowed, because one fault can set off several.
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = CC::ParseClimb(c.text, "test.json");
        EXPECT_FALSE(parsed.Ok());
        bool named = false;
        for (auto& e : parsed.Errors)
            named = named || e.find(c.reason) != std::string::npos;
        EXPECT_TRUE(named) << (parsed.Errors.empty() ? "" : parsed.Errors.front());
    }
    // The counterpart to the failures: the same beams with a coin halfway along beam 1 and the
    // wire on beam 1, the last index allowed among three, must parse.
    EXPECT_TRUE(
        CC::ParseClimb(R"({"name":"x",)" + beams + R"(,"coins":[{"beam":1,"at":0.5}],"wire":1})", "ok.json")
            .Ok());
    // Naming no files at all is reported as an error, not taken as a game with zero levels.
    EXPECT_FALSE(CC::LoadClimbList({}).Errors.empty());
}

TEST_F(ClimbContent, EveryLevelBindsItsWinAndItsWireAndTheRestartFlagsAreFalse) {
    for (int level = 0; level < int(CC::Levels().size()); ++level) {
        SCOPED_TRACE(level);
        // GoogleTest sets the fixture up once for the whole test, so each level gets a new one by
        // hand. The first pass tears down the one GoogleTest made, and GoogleTest's own TearDown
        // closes the last.
        TearDown();
        SetUp();
        Start(level);
        ASSERT_FALSE(Gameplay()->_levels.empty());
        EXPECT_FALSE(Game()->HasOwnRestartSystem());
        EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
        EXPECT_NE(Game()->MiniGameCamera(), nullptr);
        Climb_Level* current = Gameplay()->CurrentLevel();
        ASSERT_NE(current, nullptr);
        const auto& plan = CC::Levels()[size_t(level)];
        EXPECT_EQ(current->HolderCount(), int(plan.Beams.size()));
        // Bindings are summed over all zones of the level, so two zones tied to the win fail the
        // test just as none would.
        int wins = 0, fails = 0;
        for (auto* zone : current->GetGameObject()->GetComponentsInChildren<Climb_TriggerZone>(true)) {
            EXPECT_TRUE(zone->BindingsResolve()) << zone->GetGameObject()->Name;
            wins += zone->Binds("WinGame");
            fails += zone->Binds("FailGame");
        }
        EXPECT_EQ(wins, 1);
        EXPECT_EQ(fails, 1);
        for (int i = 0; i < current->HolderCount(); ++i) {
            auto* holder = current->CurrentHolder(i);
            // The expected layers come from Climb_Thief's own constants. Renumbering them there
            // keeps the test valid, while a template that puts a tip on another layer is caught.
            EXPECT_EQ(holder->_leftTip->GetGameObject()->Layer(), Climb_Thief::LeftTipLayer);
            EXPECT_EQ(holder->_rightTip->GetGameObject()->Layer(), Climb_Thief::RightTipLayer);
        }
        auto coins = current->GetGameObject()->GetComponentsInChildren<ThiefRunner_Collectibles>(true);
        EXPECT_EQ(coins.size(), plan.Coins.size());
        for (auto* coin : coins)
            EXPECT_EQ(coin->_collider->GetGameObject()->Layer(), Climb_Thief::CollectibleLayer);
    }
}

// Looks the name up three ways: the type parser and the kind list must not know it, while the
// harness's list must.
TEST_F(ClimbContent, ClimbIsPlayedAloneByNameAndNoKindNamesIt) {
    EXPECT_FALSE(Managers::ParseMiniGameType(CC::MiniGameName).has_value());
    EXPECT_FALSE(content::FindMiniGameKindNamed(CC::MiniGameName).has_value());
    const content::MiniGameContent* alone = content::FindHarnessMiniGameContent(CC::MiniGameName);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->LevelCount, int(CC::Levels().size()));
    Start(0);
    // Compares addresses: looking content up from the running manager must lead to the very entry
    // that was found by name, not to an equal copy.
    EXPECT_EQ(content::FindMiniGameContentFor(*Game()), alone);
    auto player = alone->MakePlayer(*Game(), true);
    EXPECT_NE(player, nullptr);
}

} // namespace
} // namespace heist::testing
