// KeyDots on the level road of the main scene, headless on the stepped
// clock: the level order's KeyDots level is won by the scripted drags.
#include "content/minigames/KeyDots/KeyDotsScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/KeyDots/KeyDots_MinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace KDC = heist::content::keydots;

// Boots the whole game with a one-level order and records both the session's completion and the
// amounts paid, which the test compares as exact lists.
class KeyDotsRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // The level order and both subscriptions come before Boot, so the first level is the
        // wanted one and no event is missed.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ub\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _scored = Managers::MiniGameSystemManager::MiniGameScored.Attach(
            [this](int amount, auto) { Scored.push_back(amount); });
        _h->Boot();
    }
    void TearDown() override {
        // The player goes before the harness that owns the game it drives, and the two callbacks,
        // which capture this fixture, are detached before it is gone.
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        Managers::MiniGameSystemManager::MiniGameScored.Detach(_scored);
        _h.reset();
    }
    static KeyDots_MinigameManager* Game() {
        // Null when another kind of game, or none, is current.
        return dynamic_cast<KeyDots_MinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<KDC::KeyDotsScriptedPlayer> _player;
    std::vector<bool> Completions;
    std::vector<int> Scored;
    engine::Subscription _completed, _scored;
};

TEST_F(KeyDotsRoad, TheWoodLevelIsWonByDraggingThePins) {
    ASSERT_NE(Game(), nullptr) << "the level order's level plays KeyDots' own template";
    // Level indices count from zero, so this is the second authored level, the one with the wood
    // table.
    EXPECT_EQ(Game()->LevelIndex(), 1);
    _player = std::make_unique<KDC::KeyDotsScriptedPlayer>(*Game());
    ASSERT_TRUE(_h->StepUntil(
        [&] {
            if (!Completions.empty()) return true;
            // The manager is looked up again at each step because it may change or vanish as the
            // road moves on. Once the game is finished the player stays still while the loop waits
            // for the completion event.
            if (auto* g = Game(); g && !g->IsFinished()) _player->Step();
            return false;
        },
        40));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    // One payment of exactly 30; a second one would make the lists differ.
    EXPECT_EQ(Scored, std::vector<int>{30});
}

} // namespace
} // namespace heist::testing
