// StealthMaster on the level road of the main scene, headless on the
// stepped clock: a room won by sneaking, a catch lost through the second
// chance, and the selected item's thief (or item 0's, for an item without one).
#include "content/minigames/StealthMaster/StealthMasterScriptedPlayer.h"
#include "engine/extras/Haptics.h"
#include "engine/log/Log.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/StealthMaster/StealthLevelManager.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"
#include "minigames/StealthMaster/StealthPlayerThiefBehaviour.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace SM = MiniGame::StealthMaster_Minigame::StealthMaster_Scripts;
namespace SMC = heist::content::stealthmaster;

// Runs StealthMaster inside the whole booted game. Each test calls Boot itself, then Play feeds
// the scripted player until the test's condition holds, while the listener set up in Boot gathers
// the results.
class StealthMasterRoad : public ::testing::Test {
public:
    void SetUp() override { _h = std::make_unique<GameHarness>(); }
    // Remote configuration's level order, naming StealthMaster's rooms only.
    void Boot() {
        // The level order and the listener have to be in place before the harness boots: the first
        // level is chosen from this order, and a session that ends later is then sure to be
        // recorded.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Aa\",\"Ab\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        // The player was built from a reference to the running manager, so it goes before the
        // harness that keeps that manager alive. The event is static and its listener captures
        // this fixture, so it must be detached or it would outlive the test.
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static SM::StealthMasterMiniGameManager* Game() {
        // Null both when no minigame is current and when the current one is of another type, so a
        // non-null result also proves that StealthMaster is playing.
        return dynamic_cast<SM::StealthMasterMiniGameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60) {
        // Id of the manager the present player was built for. Zero stands for none yet, so the
        // first manager with another id gets a player, and so does each later one within the same
        // call.
        uint64_t instance = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* g = Game();
                // The id is recorded only once the level exists; until then the check is repeated
                // on the next step instead of building a player without a room.
                if (g && g->InstanceId() != instance && g->currentLevel.Get()) {
                    instance = g->InstanceId();
                    _player = std::make_unique<SMC::StealthMasterScriptedPlayer>(*g, win);
                }
                // A finished game gets no more input, but stepping goes on, since the condition
                // waited for, such as a recorded completion, may come later.
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<SMC::StealthMasterScriptedPlayer> _player;
    // One entry for each completed session, in order: true for a win, false for a loss.
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(StealthMasterRoad, ARoomIsWonAndPays120) {
    Boot();
    ASSERT_NE(Game(), nullptr) << "the WobbleThief level plays StealthMaster";
    EXPECT_EQ(Game()->GameType(), Managers::MiniGameTypes::WobbleThief);
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    // Equality also catches a double payment, which would leave twice WinScore.
    EXPECT_EQ(Managers::GameDataManager::Score(), SM::StealthMasterMiniGameManager::WinScore);
}

TEST_F(StealthMasterRoad, ACatchOpensTheSecondChanceTwoSecondsLaterAndIsLost) {
    Boot();
    ASSERT_NE(Game(), nullptr);
    // Emptied here so that a Failure pulse found later comes from the play that follows and not
    // from booting.
    engine::Haptics::ClearRecorded();
    ASSERT_TRUE(Play(
        false, [&] { return Game()->PlayOutcome() != SM::StealthMasterMiniGameManager::Outcome::None; }, 30));
    EXPECT_EQ(Game()->PlayOutcome(), SM::StealthMasterMiniGameManager::Outcome::Busted);
    // With the 1.0 s wait below, the popup must open between about 1.8 and 2.8 s after the catch.
    _h->Seconds(1.8);
    EXPECT_EQ(_h->OpenSecondChance(), nullptr) << "the popup waits 2 s";
    ASSERT_TRUE(_h->StepUntil([&] { return _h->OpenSecondChance() != nullptr; }, 1.0));
    bool failure = false;
    for (auto& call : engine::Haptics::Recorded())
        failure |= call.Pattern == engine::HapticPattern::Failure;
    EXPECT_TRUE(failure);
    ASSERT_TRUE(_h->PressNoThanks());
    ASSERT_TRUE(_h->StepUntil([&] { return Completions.size() == 1; }, 3));
    EXPECT_EQ(Completions, std::vector<bool>{false});
    EXPECT_EQ(Managers::GameDataManager::Score(), 0);
}

// The item changes as a front micro game would change it: the skin is put in place again.
void Select(int item) {
    GameManager::RewardedObjectManager()->SetItemData(Managers::MiniGameTypes::WobbleThief, item,
                                                      Managers::ItemStatus::Selected);
    ASSERT_EQ(GameManager::RewardedObjectManager()->GetSelectedItem(Managers::MiniGameTypes::WobbleThief),
              item);
}

TEST_F(StealthMasterRoad, TheSelectedItemsThiefPlays) {
    Boot();
    ASSERT_NE(Game(), nullptr);
    auto* level = Game()->currentLevel.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Thief(), level->_thiefBehaviours[0].Get());
    Select(1);
    // Selecting alone leaves the room as it is; this call applies the choice to the level already
    // in place, which is why the same level pointer is checked afterwards.
    Game()->HandleRewardedObject();
    EXPECT_EQ(level->Thief(), level->_thiefBehaviours[1].Get());
    EXPECT_TRUE(level->_thiefBehaviours[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(level->_thiefBehaviours[0]->GetGameObject()->ActiveSelf());
    // Play builds its player only now, after the swap, so the script starts with the second thief.
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true}) << "the second skin wins too";
}

TEST_F(StealthMasterRoad, AnItemWithoutAThiefPlaysItemZerosAndSaysSo) {
    Boot();
    ASSERT_NE(Game(), nullptr);
    auto* level = Game()->currentLevel.Get();
    // A third item the rooms have no thief for.
    GameManager::RewardedObjectManager()->_rewardedLevelTypesItemCount[Managers::MiniGameTypes::WobbleThief] =
        3;
    Select(2);
    // Capturing starts after the selection, so the error found below comes from putting the skin
    // in place.
    engine::LogCapture logs;
    Game()->HandleRewardedObject();
    EXPECT_TRUE(level->_thiefBehaviours[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(level->Thief(), level->_thiefBehaviours[0].Get());
    EXPECT_TRUE(logs.Contains("no thief for item 2", engine::LogLevel::Error));
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
}

} // namespace
} // namespace heist::testing
