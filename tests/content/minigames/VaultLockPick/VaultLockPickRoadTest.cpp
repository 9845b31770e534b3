// VaultLockPick on the level road of the main scene, headless: both levels
// won one after the other, their money banked.
#include "content/minigames/VaultLockPick/VaultLockPickScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/VaultLockPick/VaultLockPickMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace VL = MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts;
namespace VLC = heist::content::vaultlockpick;

// Boots the full game with a two-level order and plays both vaults through to the banked score.
// SetUp creates the harness, sets the level order and subscribes to completions before Boot.
// PlayUntil follows the road by watching the current manager's instance id, building a new
// scripted player for a new instance and moving past a level-end popup that stays open. TearDown
// drops the player, then the subscription, then the harness.
class VaultLockPickRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Parsed before Boot, so that the game starts on this order.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ha\",\"Hb\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        _player.reset();
        // The callback captures this fixture, so it must not stay attached once the fixture is
        // gone.
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static VL::VaultLockPickMinigameManager* Game() {
        // Gives null when the current manager is of another type or there is none, so callers
        // treat both as no vault in play.
        return dynamic_cast<VL::VaultLockPickMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    // Plays every instance that comes up, tapping on a level-end popup that waits too long.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        // Zero stands for no instance seen yet, so the first vault with a level gets a player.
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                // Counts frames in a row with the popup open; one frame without it starts the
                // count again.
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // Testing for equality makes this one tap per opening, after about two seconds:
                // with a Dt of 0.02 it would be the 100th frame. A count above zero also means
                // that end is not null.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                // Waits for the instance to have its level before the player is built and the id
                // is remembered; until then the check is repeated every frame.
                if (g && g->InstanceId() != instance && g->CurrentLevel()) {
                    instance = g->InstanceId();
                    _player = std::make_unique<VLC::VaultLockPickScriptedPlayer>(*g);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<VLC::VaultLockPickScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(VaultLockPickRoad, BothVaultsAreOpenedOnTheRoad) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays the vault's own template";
    EXPECT_EQ(GameHarness::LevelNumber(), 1);
    // One budget of 90 seconds covers both levels and the passage between them.
    ASSERT_TRUE(PlayUntil([&] { return Completions.size() == 2; }, 90));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * VL::VaultLockPickMinigameManager::WinScore);
}

} // namespace
} // namespace heist::testing
