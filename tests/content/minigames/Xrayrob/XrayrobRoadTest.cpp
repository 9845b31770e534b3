// Xrayrob on the level road of the main scene, headless: the level order's
// room comes up twice and is won each time by the scripted player (210 a
// level).
#include "content/MiniGameContent.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/Xrayrob/Xrayrob_DeviceDetector.h"
#include "minigames/Xrayrob/Xrayrob_Gameplay.h"
#include "minigames/Xrayrob/Xrayrob_Minigame.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

class XrayrobRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"ABa\",\"ABa\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static Xrayrob_Minigame* Game() {
        return dynamic_cast<Xrayrob_Minigame*>(Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<content::ScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(XrayrobRoad, TheRoomIsWonTwiceInARow) {
    ASSERT_NE(Game(), nullptr) << "the level order's level plays Xrayrob's own template";
    uint64_t instance = 0;
    int levelEndFrames = 0;
    ASSERT_TRUE(_h->StepUntil(
        [&] {
            if (Completions.size() >= 2) return true;
            auto* ui = GameManager::UIManager();
            auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
            levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
            if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
            auto* g = Game();
            if (g && g->InstanceId() != instance) {
                instance = g->InstanceId();
                auto* content = content::FindMiniGameContent(g->GameType());
                _player = content ? content->MakePlayer(*g, true) : nullptr;
            }
            if (g && _player && !g->IsFinished()) _player->Step();
            return false;
        },
        90))
        << "completions " << Completions.size() << " score "
        << (Game() ? Game()->_gamePlay->CurrentScore() : -1) << " vision "
        << (Game() ? Game()->_gamePlay->_device->ItemInVision() : false) << " ray "
        << (Game() ? Game()->_gamePlay->_device->RayEnabled() : false) << " done "
        << (_player ? _player->Done() : false);
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * Xrayrob_Gameplay::WinScore);
}

} // namespace
} // namespace heist::testing
