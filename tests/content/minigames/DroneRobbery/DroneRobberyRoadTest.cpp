// DroneRobbery on the level road of the main scene, headless: the room
// robbed twice, one level after the other, its pay banked once a level.
#include "content/minigames/DroneRobbery/DroneRobberyScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace DR = MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts;
namespace DRC = heist::content::dronerobbery;

class DroneRobberyRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ya\",\"Ya\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static DR::DroneRobberyMinigameManager* Game() {
        return dynamic_cast<DR::DroneRobberyMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = std::make_unique<DRC::DroneRobberyScriptedPlayer>(*g);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<DRC::DroneRobberyScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(DroneRobberyRoad, TheRoomIsRobbedOnBothLevels) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays the room's own template";
    ASSERT_TRUE(PlayUntil([&] { return Completions.size() == 2; }, 90));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * DR::DroneRobberyMinigameManager::WinScore);
}

} // namespace
} // namespace heist::testing
