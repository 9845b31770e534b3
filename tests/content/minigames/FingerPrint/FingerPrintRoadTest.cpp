// FingerPrint on the level road of the main scene, headless on the stepped
// clock: the level order's FingerPrint level is won by the scripted player.
#include "content/minigames/FingerPrint/FingerPrintScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"
#include "minigames/FingerPrint/FingerPrint_MiniGameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace FPC = heist::content::fingerprint;

// The test's state lives in the harness, the scripted player and two lists, which the static
// events fill as the level is played.
class FingerPrintRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // The level order and both subscriptions are in place before Boot, so whatever Boot sets
        // going already meets them.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Sb\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _scored = Managers::MiniGameSystemManager::MiniGameScored.Attach(
            [this](int amount, auto) { Scored.push_back(amount); });
        _h->Boot();
    }
    void TearDown() override {
        // The player was built on a reference to the game, so it goes before the harness does. The
        // handlers capture this fixture and hang on static events, so they are detached here.
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        Managers::MiniGameSystemManager::MiniGameScored.Detach(_scored);
        _h.reset();
    }
    // Null when there is no current minigame or when it is of another type, so callers check
    // before use.
    static FingerPrint_MiniGameManager* Game() {
        return dynamic_cast<FingerPrint_MiniGameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<FPC::FingerPrintScriptedPlayer> _player;
    std::vector<bool> Completions;
    std::vector<int> Scored;
    engine::Subscription _completed, _scored;
};

TEST_F(FingerPrintRoad, TheSecondLevelIsWonWithAWrongCardOnTheWay) {
    ASSERT_NE(Game(), nullptr) << "the level order's level plays FingerPrint's own template";
    EXPECT_EQ(Game()->_gameplay->CurrentLevelIndex(), 1);
    _player = std::make_unique<FPC::FingerPrintScriptedPlayer>(*Game(), true);
    // The game is looked up anew each frame and gets input only until it finishes; the wait itself
    // goes on until the completion event arrives.
    ASSERT_TRUE(_h->StepUntil(
        [&] {
            if (!Completions.empty()) return true;
            if (auto* g = Game(); g && !g->IsFinished()) _player->Step();
            return false;
        },
        60));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    // Comparing the whole list also checks that scoring happened once: two events of 90 would
    // fail.
    EXPECT_EQ(Scored, std::vector<int>{180});
}

} // namespace
} // namespace heist::testing
