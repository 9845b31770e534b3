// SpyDart on the level road of the main scene, headless: the corridor won
// and its pay banked; a crash opening the second chance; the selected skin
// flying.
#include "content/minigames/SpyDart/SpyDartScriptedPlayer.h"
#include "engine/time/Time.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/ItemStatus.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/SpyDart/BoomerangBehaviour.h"
#include "minigames/SpyDart/BoomerangController.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace SD = MiniGame::SpyDart_Minigame::SpyDart_Scripts;
namespace SDC = heist::content::spydart;

// Boots the whole game and lets a scripted player drive whichever corridor the road brings up.
// Tests call Boot() themselves, then PlayUntil, and read the results gathered in Completions.
class SpyDartRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Has to be parsed before Boot() so that the first level comes from it. Two entries give
        // the winning test two levels to complete.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"ACa\",\"ACa\""));
        // The event is static and the handler captures this fixture, so the subscription is kept
        // for TearDown to detach.
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
    }
    void TearDown() override {
        // The player was built on a reference to the running manager, so it goes before the
        // harness that runs the game.
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    // Null when no minigame is running or the current one is of another type; callers have to test
    // for it.
    static SD::SpyDartMinigameManager* Game() {
        return dynamic_cast<SD::SpyDartMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    bool PlayUntil(const std::function<bool()>& done, double seconds, bool win = true) {
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                // Tested before any input, so the player takes no further step once the condition
                // holds.
                if (done()) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // Equality rather than "at least" clicks once per opening, after about two seconds
                // of the popup staying open. With a Dt of 0.025 that is the 80th frame; closing
                // the popup resets the count.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                // A restart or the next level brings a new instance id, and a script made for the
                // old manager must not be stepped against it.
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = std::make_unique<SDC::SpyDartScriptedPlayer>(*g, win);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<SDC::SpyDartScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(SpyDartRoad, TheCorridorIsWonOnTheRoad) {
    _h->Boot();
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays the corridor's own template";
    // The 90 seconds cover both levels together, including the wait at the level end popup.
    ASSERT_TRUE(PlayUntil([&] { return Completions.size() == 2; }, 90));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * SD::SpyDartMinigameManager::WinScore);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(SpyDartRoad, ACrashOpensTheSecondChanceAfterTheExplosion) {
    _h->Boot();
    ASSERT_TRUE(PlayUntil([&] { return _h->OpenSecondChance() != nullptr; }, 20, false));
    EXPECT_TRUE(Completions.empty()) << "the level waits for the player's choice";
    EXPECT_TRUE(Game()->_controller->_behaviour->HasHit());
    ASSERT_TRUE(_h->PressNoThanks());
    // The loss is reported some frames after the refusal, not within the press itself.
    ASSERT_TRUE(_h->StepUntil([&] { return !Completions.empty(); }, 5.0));
    EXPECT_EQ(Completions, std::vector<bool>{false});
}

TEST_F(SpyDartRoad, TheSelectedSkinFlies) {
    _h->Boot();
    ASSERT_NE(Game(), nullptr);
    auto* controller = Game()->_controller.Get();
    EXPECT_TRUE(controller->_defaultBoomerang->ActiveSelf()) << "item 0 is selected on a first run";
    EXPECT_FALSE(controller->_rewardedBoomerang->ActiveSelf());
    auto* items = GameManager::RewardedObjectManager();
    ASSERT_NE(items, nullptr);
    items->SetItemData(Managers::MiniGameTypes::SpyDart, 1, Managers::ItemStatus::Selected);
    // Applies the changed selection to the running game. The test calls it after each status
    // change, before looking at which boomerang is active.
    Game()->HandleRewardedObject();
    EXPECT_TRUE(controller->_rewardedBoomerang->ActiveSelf());
    EXPECT_FALSE(controller->_defaultBoomerang->ActiveSelf());
    items->SetItemData(Managers::MiniGameTypes::SpyDart, 1, Managers::ItemStatus::Unlock);
    Game()->HandleRewardedObject();
    EXPECT_TRUE(controller->_defaultBoomerang->ActiveSelf()) << "any other selection flies the default";
    EXPECT_FALSE(controller->_rewardedBoomerang->ActiveSelf());
}

} // namespace
} // namespace heist::testing
