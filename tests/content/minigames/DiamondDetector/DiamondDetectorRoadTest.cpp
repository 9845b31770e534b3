// Both detector minigames on the level road of the main scene, headless on
// the stepped clock: DiamondDetector's two levels won, the variant won by
// crushing, and lost through the second chance after the vault.
#include "content/minigames/DiamondDetector/DiamondDetectorScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"
#include "minigames/DiamondDetector/Krovax/KrovaxMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace DD = MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts;
namespace DDC = heist::content::diamonddetector;

// Boots the game on a level order given as text and records what the level and score events
// report. Game() finds the running minigame, and Play drives it until a test's condition holds.
class DiamondDetectorRoad : public ::testing::Test {
public:
    // The harness comes first, then the level order, then the two subscriptions, and Boot last, so
    // the first level is taken from this order and an event raised while booting is already
    // recorded. A failed ASSERT leaves this helper alone; the test body goes on to its own check.
    void Boot(const char* order) {
        _h = std::make_unique<GameHarness>();
        ASSERT_TRUE(GameConfig::LevelOrderParser(order));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _scored = Managers::MiniGameSystemManager::MiniGameScored.Attach(
            [this](int amount, auto) { Scored.push_back(amount); });
        _h->Boot();
    }
    // The player was built on a reference to a manager inside the harness, so it goes first. The
    // two events are static and their handlers capture this fixture, so they are detached before
    // it dies.
    void TearDown() override {
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        Managers::MiniGameSystemManager::MiniGameScored.Detach(_scored);
        _h.reset();
    }

    // The cast gives null when no minigame runs or one of another type does. The variant's manager
    // passes it too, which the tests on "ADa" rely on.
    static DD::DiamondDetectorMinigameManager* Game() {
        return dynamic_cast<DD::DiamondDetectorMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    // Plays the running instance's script until `done` holds; a level-end
    // popup that waits too long is tapped on.
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60) {
        // Starts at 0 in each call, so a second Play makes a new player with its own `win` instead
        // of going on with the last one.
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                // Counts frames the popup has been open in a row; a closed or missing popup sets
                // it back to 0.
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // Equality makes this one click per opening, two seconds in: about frame 120 at a
                // step of 1/60 s. A count above 0 also means `end` is not null here.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                // The next level or a retry brings another instance id, and the player is bound to
                // one manager, so it is replaced here.
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = std::make_unique<DDC::DiamondDetectorScriptedPlayer>(*g, win);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<DDC::DiamondDetectorScriptedPlayer> _player;
    std::vector<bool> Completions;
    std::vector<int> Scored;
    engine::Subscription _completed, _scored;
};

TEST_F(DiamondDetectorRoad, BothLevelsAreWonByScanningAndDeciding) {
    Boot("\"Ra\",\"Rb\"");
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays DiamondDetector's own template";
    EXPECT_EQ(Game()->GameType(), Managers::MiniGameTypes::DiamondDetector);
    // The first completion must not stop the play, since the second level has to be reached
    // through the level-end popup.
    ASSERT_TRUE(Play(true, [&] { return Completions.size() == 2; }));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Scored, (std::vector<int>{150, 150}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 300);
}

TEST_F(DiamondDetectorRoad, TheVariantIsWonByCrushingEveryPiece) {
    Boot("\"ADa\"");
    ASSERT_NE(DD::_Krovax_Scripts::KrovaxMinigameManager::Instance(), nullptr);
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    // The level reports one sum of 240, not a score for each piece.
    EXPECT_EQ(Scored, std::vector<int>{240});
    EXPECT_EQ(Managers::GameDataManager::Score(), 240);
}

TEST_F(DiamondDetectorRoad, TheVariantIsLostThroughTheSecondChanceAfterTheVault) {
    Boot("\"ADa\"");
    ASSERT_NE(Game(), nullptr);
    ASSERT_TRUE(Play(
        false, [&] { return _h->OpenSecondChance() != nullptr; }, 30));
    EXPECT_EQ(Managers::UIManager::ActivePopupType(),
              Managers::UIManager::PopupTypes::HeavenRewardedOptionPopup);
    // Declining the offer is what ends the session, so the completion is awaited after this press.
    ASSERT_TRUE(_h->PressNoThanks());
    ASSERT_TRUE(_h->StepUntil([&] { return !Completions.empty(); }, 3));
    EXPECT_EQ(Completions, std::vector<bool>{false});
    EXPECT_TRUE(Scored.empty()) << "a lost level earns nothing";
}

TEST_F(DiamondDetectorRoad, TheVaultTakenBackByTheRewardedRetryIsWonOnTheSecondTry) {
    Boot("\"ADa\"");
    ASSERT_NE(Game(), nullptr);
    // Kept before the loss, because a different id is how the test knows the retry has begun.
    uint64_t lost = Game()->InstanceId();
    ASSERT_TRUE(Play(
        false, [&] { return _h->OpenSecondChance() != nullptr; }, 30));
    ASSERT_TRUE(_h->PressWatchVideo());
    ASSERT_TRUE(_h->StepUntil([&] { return Game() && Game()->InstanceId() != lost; }, 10))
        << "the retry plays the level afresh";
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    // One entry only: the first, lost try was never reported as a completed session.
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Scored, std::vector<int>{240});
}

} // namespace
} // namespace heist::testing
