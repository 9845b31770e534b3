// LaserCutter on the level road of the main scene, headless on the stepped
// clock: the level order's laser level is won by the scripted drag (there is
// no way to lose it).
#include "content/minigames/LaserCutter/LaserCutterScriptedPlayer.h"
#include "minigames/LaserCutter/LaserCutterMiniGameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace LCC = heist::content::lasercutter;
namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts;

TEST(LaserCutterRoad, TheSecondLaserLevelIsWonByDraggingThroughItsActivators) {
    auto h = std::make_unique<GameHarness>();
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Kb\""));
    std::vector<bool> completions;
    std::vector<int> scored;
    auto completed = Managers::LevelManager::LevelSessionCompleted.Attach(
        [&](Managers::LevelCompletionParameters p) { completions.push_back(p[0]); });
    auto score = Managers::MiniGameSystemManager::MiniGameScored.Attach(
        [&](int amount, auto) { scored.push_back(amount); });
    h->Boot();
    auto* game = dynamic_cast<LC::LaserCutterMiniGameManager*>(
        Managers::MiniGameSystemManager::CurrentMiniGameManager());
    ASSERT_NE(game, nullptr) << "the level order's level plays LaserCutter's own template";
    auto player = std::make_unique<LCC::LaserCutterScriptedPlayer>(*game);
    EXPECT_TRUE(h->StepUntil(
        [&] {
            if (!completions.empty()) return true;
            player->Step();
            return false;
        },
        40));
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(scored, std::vector<int>{150});
    player.reset();
    Managers::LevelManager::LevelSessionCompleted.Detach(completed);
    Managers::MiniGameSystemManager::MiniGameScored.Detach(score);
}

} // namespace
} // namespace heist::testing
