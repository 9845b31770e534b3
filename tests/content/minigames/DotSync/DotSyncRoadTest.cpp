// DotSync on the level road of the main scene, headless: its levels come up
// from the level order and are won by their solutions, each paying 60.
#include "content/minigames/DotSync/DotSyncScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/DotSync/DotSyncMinigame.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace DSC = heist::content::dotsync;

// Boots the whole game with a short level order and lets a scripted player win level after level.
// The fixture notes the first value of each completed session's parameters, while PlayLevels steps
// frames, presses next on the level end popup and gives a newly started minigame its own scripted
// player. The test then compares the noted values and the total score with three wins.
class DotSyncRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Set before Boot, because the test expects the booted game to be on the first of these
        // levels already.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Wa\",\"Wb\",\"Wc\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        // The player was built on a reference to the running minigame, so it goes before the
        // harness; the handler captures this fixture, so it is detached as well.
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static DotSync::DotSyncMinigame* Game() {
        return dynamic_cast<DotSync::DotSyncMinigame*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    // Plays whichever DotSync instance runs until `levels` levels have completed.
    bool PlayLevels(size_t levels, double seconds = 60) {
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (Completions.size() >= levels) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // Equality, not "at least", gives one click per opening, after about two seconds
                // of open frames; the count falls back to 0 when the popup closes.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                // A changed id means the old player was built for an earlier minigame, so a new
                // one is made once the level is there.
                if (g && g->InstanceId() != instance && g->CurrentLevel()) {
                    instance = g->InstanceId();
                    _player = std::make_unique<DSC::DotSyncScriptedPlayer>(*g);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<DSC::DotSyncScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(DotSyncRoad, ItsLevelsComeUpInTheRoadAndAreWonBySwiping) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays DotSync's own template";
    EXPECT_EQ(GameHarness::LevelNumber(), 1);
    ASSERT_TRUE(PlayLevels(3));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 3 * DotSync::DotSyncMinigame::WinScore);
}

} // namespace
} // namespace heist::testing
