// Xrayrob on the level road of the main scene, headless: the level order's
// room comes up twice and is won each time by the scripted player (210 a
// level).
#include "game/Managers/GameDataManager.h"
#include "minigames/Xrayrob/Xrayrob_DeviceDetector.h"
#include "minigames/Xrayrob/Xrayrob_Gameplay.h"
#include "minigames/Xrayrob/Xrayrob_Minigame.h"
#include "tests/content/minigames/ScriptedRoad.h"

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
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static Xrayrob_Minigame* Game() {
        return dynamic_cast<Xrayrob_Minigame*>(Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }

    std::unique_ptr<GameHarness> _h;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(XrayrobRoad, TheRoomIsWonTwiceInARow) {
    ASSERT_NE(Game(), nullptr) << "the level order's level plays Xrayrob's own template";
    ASSERT_TRUE(PlayScriptedRoad(
        *_h, [&] { return Completions.size() >= 2; }, 90));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * Xrayrob_Gameplay::WinScore);
}

} // namespace
} // namespace heist::testing
