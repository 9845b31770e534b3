// CollectGarbage on the level road of the main scene, headless: both rooms
// swept on the CollectDiamonds levels and their pay banked.
#include "content/minigames/CollectGarbage/CollectGarbageScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/CollectGarbage/CollectLeavesMiniGameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace CGC = heist::content::collectgarbage;

// Keeps each level's result as it ends. Unlike the room fixture, it runs the whole game, so
// managers come and go while a test plays.
class CollectGarbageRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Fa\",\"Fb\""));
        // Attached here, while Boot is left to the test, so the level order and the handler are in
        // place before the first level starts.
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
    }
    void TearDown() override {
        // The player goes before the harness whose manager it was built on, and the handler is
        // detached because it captures this fixture.
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static CollectGarbage::CollectLeavesMiniGameManager* Game() {
        return dynamic_cast<CollectGarbage::CollectLeavesMiniGameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    // Steps the game until done holds or the seconds run out, also moving past the level end
    // popup, which would otherwise hold the road up between rooms.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                // Counts frames in a row with the popup open and falls back to 0 when it is closed
                // or missing, so each opening gets its own wait.
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // Equality, not at least, makes this click once per opening, two seconds in: with
                // a step of 0.05 it would be frame 40. Reaching that count also means end is not
                // null.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                // A changed instance id means the next room has loaded, and the old player is
                // replaced because it was bound to the room before.
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = std::make_unique<CGC::CollectGarbageScriptedPlayer>(*g);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<CGC::CollectGarbageScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(CollectGarbageRoad, BothRoomsAreSweptOnTheRoad) {
    _h->Boot();
    ASSERT_NE(Game(), nullptr) << "the CollectDiamonds levels play the room's own template";
    EXPECT_EQ(Game()->GameType(), Managers::MiniGameTypes::CollectDiamonds);
    ASSERT_TRUE(PlayUntil([&] { return Completions.size() == 2; }, 200))
        << Completions.size() << " levels ended; now " << (Game() ? "sweeping" : "no room");
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    // The bank must hold exactly two wins' pay, so a room paid twice or not at all shows up in the
    // total.
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * CollectGarbage::CollectLeavesMiniGameManager::WinScore);
}

} // namespace
} // namespace heist::testing
