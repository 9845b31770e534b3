// SafeExplode on the level road of the main scene, headless on the stepped
// clock: the level order's dig level is won by the scripted dig (there is no
// way to lose it).
#include "content/minigames/SafeExplode/SafeExplodeScriptedPlayer.h"
#include "minigames/SafeExplode/SafeExplodeMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace SEC = heist::content::safeexplode;
namespace SE = MiniGame::SafeExplode_Minigame::SafeExplode_Scripts;

TEST(SafeExplodeRoad, TheFirstDigLevelIsWonByDiggingToTheCup) {
    auto h = std::make_unique<GameHarness>();
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Za\""));
    std::vector<bool> completions;
    std::vector<int> scored;
    auto completed = Managers::LevelManager::LevelSessionCompleted.Attach(
        [&](Managers::LevelCompletionParameters p) { completions.push_back(p[0]); });
    auto score = Managers::MiniGameSystemManager::MiniGameScored.Attach(
        [&](int amount, auto) { scored.push_back(amount); });
    h->Boot();
    auto* game = dynamic_cast<SE::SafeExplodeMinigameManager*>(
        Managers::MiniGameSystemManager::CurrentMiniGameManager());
    ASSERT_NE(game, nullptr) << "the level order's level plays SafeExplode's own template";
    auto player = std::make_unique<SEC::SafeExplodeScriptedPlayer>(*game);
    EXPECT_TRUE(h->StepUntil(
        [&] {
            if (!completions.empty()) return true;
            player->Step();
            return false;
        },
        40));
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(scored, std::vector<int>{100});
    player.reset();
    Managers::LevelManager::LevelSessionCompleted.Detach(completed);
    Managers::MiniGameSystemManager::MiniGameScored.Detach(score);
}

} // namespace
} // namespace heist::testing
