// Both locks on the level road of the main scene, headless on the stepped
// clock: each level is picked by the scripted player, pays its money, and
// the road goes on to the next level.
#include "content/minigames/LockPick/LockPickScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/LockPick/LockPickMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace LP = MiniGame::LockPick_Minigame::LockPick_Scripts;
namespace LPC = heist::content::lockpick;

class LockPickRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Remote configuration's level order: the door lock, then the window latch.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Da\",\"AAa\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static LP::LockPickMinigameManager* Game() {
        return dynamic_cast<LP::LockPickMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    // Plays the running lock's script until `count` levels have completed.
    bool PlayUntil(size_t count, double seconds = 40) {
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (Completions.size() >= count) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = std::make_unique<LPC::LockPickScriptedPlayer>(*g);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<LPC::LockPickScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(LockPickRoad, TheDoorLockAndTheWindowLatchAreWonByPickingEveryPin) {
    ASSERT_NE(Game(), nullptr) << "the first level plays LockPick's own template";
    EXPECT_EQ(Game()->GameType(), Managers::MiniGameTypes::LockPick);
    ASSERT_TRUE(PlayUntil(1));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Managers::GameDataManager::Score(), 90);

    ASSERT_TRUE(_h->StepUntil(
        [&] { return Game() && Game()->GameType() == Managers::MiniGameTypes::WindowLockPick; }, 10));
    EXPECT_EQ(GameHarness::LevelNumber(), 2);
    ASSERT_TRUE(PlayUntil(2));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 90 + 180);
}

} // namespace
} // namespace heist::testing
