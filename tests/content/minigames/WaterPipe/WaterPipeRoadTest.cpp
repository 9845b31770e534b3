// WaterPipe on the level road of the main scene, headless on the stepped
// clock: the level order's pipe level is won by the scripted taps.
#include "content/minigames/WaterPipe/WaterPipeScriptedPlayer.h"
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace WPC = heist::content::waterpipe;
namespace WP = GameMechBehaviours::MiniGames::WaterPipe;

// Wins one pipe level inside the booted game, using its real level order and events. The order is
// set and both listeners are attached before Boot; the scripted player is then stepped until a
// completion arrives. The test ends by comparing the collected completions and scores with a
// single win.
TEST(WaterPipeRoad, TheThreeByThreeGridIsWonByTappingTheShuffledPieces) {
    auto h = std::make_unique<GameHarness>();
    // Must come before Boot, which starts the game on this order.
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ba\""));
    std::vector<bool> completions;
    std::vector<int> scored;
    auto completed = Managers::LevelManager::LevelSessionCompleted.Attach(
        [&](Managers::LevelCompletionParameters p) { completions.push_back(p[0]); });
    auto score = Managers::MiniGameSystemManager::MiniGameScored.Attach(
        [&](int amount, auto) { scored.push_back(amount); });
    h->Boot();
    auto* game = dynamic_cast<WP::WaterPipeMinigameManager*>(
        Managers::MiniGameSystemManager::CurrentMiniGameManager());
    ASSERT_NE(game, nullptr) << "the level order's level plays WaterPipe's own template";
    auto player = std::make_unique<WPC::WaterPipeScriptedPlayer>(*game);
    EXPECT_TRUE(h->StepUntil(
        [&] {
            // Checked first, so the player is not stepped again after the completion is recorded.
            if (!completions.empty()) return true;
            player->Step();
            return false;
        },
        30));
    EXPECT_EQ(completions, std::vector<bool>{true});
    // A list and not a sum, so two events of 30 would fail although they also make 60.
    EXPECT_EQ(scored, std::vector<int>{60});
    player.reset();
    // Both callbacks capture the local vectors by reference, so they have to be detached before
    // the test returns.
    Managers::LevelManager::LevelSessionCompleted.Detach(completed);
    Managers::MiniGameSystemManager::MiniGameScored.Detach(score);
}

} // namespace
} // namespace heist::testing
