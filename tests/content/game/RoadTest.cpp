// The whole level road, headless on the main scene: levels played to their
// ends by touches, a failure taken back by a rewarded retry, and the save
// carrying the road across a restart of the process.
#include "content/Autoplay.h"
#include "content/LevelRecords.h"
#include "content/MiniGameContent.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/Managers/GameDataManager.h"
#include "screens/Popups/LevelEndPopupUI.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

using heist::content::Autoplay;
using heist::content::PlaceholderMiniGame;
using heist::sdk::mediation::AdFormat;
using heist::sdk::mediation::SimulatedNetwork;
using heist::testing::FlowRecorder;
using heist::testing::GameHarness;
using heist::testing::UsePlaceholderRoad;
namespace Enums = GameMechBehaviours::Level::Enums;

namespace {

// Levels on placeholder cards without micro games (a tap wins); a
// restart test needs to know which level comes fourth.
constexpr const char* PlaceholderOrder = "\"AFa\",\"Ca\",\"AFa\",\"Ca\",\"AFa\"";

TEST(Road, TenLevelsOfThePlaceholderPlayToTheirEnds) {
    GameHarness h;
    UsePlaceholderRoad();
    h.Boot();
    auto order = GameConfig::LevelOrder();
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NE(h.Current(), nullptr);
        EXPECT_EQ(h.LevelNumber(), level);
        auto* session = Managers::LevelManager::Session();
        EXPECT_EQ(session->CurrentLevelID(), order[size_t(level - 1)]);
        EXPECT_EQ(session->MiniGameType(), *heist::content::KindOfLevel(order[size_t(level - 1)]));
        EXPECT_EQ(h.Current()->GameType(), session->MiniGameType());
        ASSERT_TRUE(h.WinCurrentLevel());
        EXPECT_EQ(Managers::GameDataManager::Score(), level * PlaceholderMiniGame::WinMoney);
        EXPECT_EQ(engine::Store::GetInt("__FISHLEVELSAVEKEY__"), level);
        if (level < 10) {
            ASSERT_TRUE(h.WaitForNextLevel());
        }
    }
    EXPECT_EQ(h.AnalyticsEventsNamed("GD_LevelComplete").size(), 10u);
}

TEST(Road, AFailedLevelIsWonAfterTheRewardedRetry) {
    GameHarness h;
    UsePlaceholderRoad();
    FlowRecorder rec;
    h.Boot();
    h.Seconds(1.5); // the first rewarded video has loaded
    ASSERT_TRUE(h.FailCurrentLevel());
    ASSERT_NE(h.OpenSecondChance(), nullptr);
    EXPECT_EQ(Managers::UIManager::ActivePopupType(),
              Managers::UIManager::PopupTypes::HeavenRewardedOptionPopup);
    ASSERT_TRUE(h.PressWatchVideo());
    EXPECT_EQ(SimulatedNetwork::ShowCount(AdFormat::Rewarded), 1);
    ASSERT_TRUE(h.WaitForNextLevel()); // the retry is a fresh instance of the same level
    EXPECT_EQ(h.LevelNumber(), 1);
    EXPECT_EQ(rec.Count("LevelRestarted"), 1);
    ASSERT_TRUE(h.WinCurrentLevel());
    EXPECT_EQ(rec.Count("LevelSessionCompleted(true)"), 1);
    EXPECT_EQ(rec.Count("LevelSessionCompleted(false)"), 0);
    EXPECT_EQ(Managers::GameDataManager::Score(), PlaceholderMiniGame::WinMoney);
    ASSERT_TRUE(h.WaitForNextLevel());
    EXPECT_EQ(h.LevelNumber(), 2);
}

// Autoplay as the command line runs it, stepped after every frame.
std::vector<Autoplay::LevelEnd> PlayLevels(GameHarness& h, int levels) {
    Autoplay autoplay;
    for (int frame = 0; frame < levels * 600 && int(autoplay.Ends().size()) < levels; ++frame) {
        h.Frame();
        autoplay.Step();
    }
    return autoplay.Ends();
}

TEST(Road, AutoplayFailsEveryFifthLevelOnceAndTakesTheRetry) {
    GameHarness h;
    UsePlaceholderRoad();
    // Only the cards' money and the retries' videos: no money bubbles.
    GameConfig::SetPrimaryMoneyBubbleGames({});
    h.Boot();
    auto ends = PlayLevels(h, 12);
    ASSERT_EQ(ends.size(), 12u);
    int money = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ends[i].Number, int(i) + 1);
        EXPECT_TRUE(ends[i].Won);
        // A placeholder card pays its fixed amount; a real minigame pays its own win.
        if (heist::content::FindMiniGameContent(ends[i].Kind))
            EXPECT_GT(ends[i].Money, money);
        else
            EXPECT_EQ(ends[i].Money, money + PlaceholderMiniGame::WinMoney);
        money = ends[i].Money;
    }
    EXPECT_EQ(SimulatedNetwork::ShowCount(AdFormat::Rewarded), 2); // levels 5 and 10
    EXPECT_EQ(Autoplay::Describe(ends[0]), "level 1 Ca HouseRobbery win money=10");
}

TEST(Road, ASaveAtTheIntegerLimitsPlaysOnWithoutNegativeNumbers) {
    // A damaged save: the level index at the limit, the money just below it.
    GameHarness h;
    engine::Store::SetInt("__FISHLEVELSAVEKEY__", 2147483647);
    engine::Store::SetInt("__SCORESAVEKEY__", 2147483600);
    h.Boot();
    // The level there may be a real minigame's: any running minigame will do.
    ASSERT_NE(Managers::MiniGameSystemManager::CurrentMiniGameManager(), nullptr);
    auto ends = PlayLevels(h, 5);
    ASSERT_EQ(ends.size(), 5u);
    for (auto& end : ends) {
        SCOPED_TRACE(Autoplay::Describe(end));
        EXPECT_EQ(end.Number, 2147483647);
        EXPECT_GE(end.Money, 2147483600);
        EXPECT_EQ(Autoplay::Describe(end).find('-'), std::string::npos);
    }
    // The sums stop at the limit instead of wrapping to negative.
    EXPECT_EQ(Managers::GameDataManager::Score(), 2147483647);
    EXPECT_EQ(Managers::GameDataManager::CurrentLevel(), 2147483647);
    // And the road still goes on.
    EXPECT_TRUE(h.StepUntil(
        [&] {
            auto* game = Managers::MiniGameSystemManager::CurrentMiniGameManager();
            return game != nullptr && !game->IsFinished();
        },
        5.0));
}

TEST(Road, ANewProcessOnTheSameSaveGoesOnWhereTheLastOneStopped) {
    std::shared_ptr<engine::MemoryStore> disk;
    {
        GameHarness first;
        ASSERT_TRUE(heist::testing::UsePlaceholderCards(PlaceholderOrder));
        // Only the cards' money: no money bubbles.
        GameConfig::SetPrimaryMoneyBubbleGames({});
        first.Boot();
        {
            auto* m = Managers::MiniGameSystemManager::CurrentMiniGameManager();
            std::fprintf(stderr, "DBG %s content=%d\n", m ? typeid(*m).name() : "-",
                         heist::content::FindMiniGameContent(Managers::MiniGameTypes::StealDiamonds) !=
                             nullptr);
        }
        ASSERT_EQ(PlayLevels(first, 3).size(), 3u);
        // Killed between levels: only what the frames committed survives.
        disk = first.Disk();
    }
    GameHarness second(disk);
    ASSERT_TRUE(heist::testing::UsePlaceholderCards(PlaceholderOrder));
    GameConfig::SetPrimaryMoneyBubbleGames({});
    second.Boot();
    EXPECT_EQ(second.LevelNumber(), 4);
    EXPECT_EQ(Managers::LevelManager::Session()->CurrentLevelID(), Enums::LevelIDs::Ca);
    EXPECT_EQ(Managers::GameDataManager::Score(), 3 * PlaceholderMiniGame::WinMoney);
    auto ends = PlayLevels(second, 1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Autoplay::Describe(ends[0]), "level 4 Ca HouseRobbery win money=40");
}

TEST(Road, AKillBeforeTheFrameEndsLosesAtMostThatLevel) {
    std::shared_ptr<engine::MemoryStore> disk;
    {
        GameHarness first;
        UsePlaceholderRoad();
        first.Boot();
        {
            auto* m = Managers::MiniGameSystemManager::CurrentMiniGameManager();
            std::fprintf(stderr, "DBG %s content=%d\n", m ? typeid(*m).name() : "-",
                         heist::content::FindMiniGameContent(Managers::MiniGameTypes::StealDiamonds) !=
                             nullptr);
        }
        ASSERT_TRUE(first.WinCurrentLevel());
        // The level end was saved in a frame that has ended and committed.
        disk = first.Disk();
        first.Tap();
        disk->FailNextCommits(1000); // everything after this point dies with the process
        ASSERT_TRUE(first.WaitForNextLevel());
        ASSERT_TRUE(first.WinCurrentLevel());
    }
    GameHarness second(disk);
    UsePlaceholderRoad();
    second.Boot();
    EXPECT_EQ(second.LevelNumber(), 2);
}

// The next level loads under the closing level-end popup, whose button still
// takes presses: autoplay waits for it to go, as a player would, both for a
// minigame that keeps its instance from level to level and for the cards.
TEST(Road, AutoplayPressesNothingWhileTheLevelEndPopupIsStillOpen) {
    for (const char* order : {"\"Ra\"", PlaceholderOrder}) {
        SCOPED_TRACE(order);
        GameHarness h;
        ASSERT_TRUE(GameConfig::LevelOrderParser(order));
        h.Boot();
        Autoplay autoplay(0);
        int pressesUnderThePopup = 0;
        auto pressed = engine::Input::Applied.Attach([&](const engine::TouchEvent& e) {
            auto* popup = GameManager::UIManager()->_levelEndPopup.Get();
            if (e.Phase == engine::TouchPhase::Began && popup && popup->IsOpen()) ++pressesUnderThePopup;
        });
        constexpr int Levels = 5;
        for (int frame = 0; frame < Levels * 3600 && int(autoplay.Ends().size()) < Levels; ++frame) {
            h.Frame();
            autoplay.Step();
        }
        engine::Input::Applied.Detach(pressed);
        EXPECT_EQ(int(autoplay.Ends().size()), Levels);
        EXPECT_EQ(pressesUnderThePopup, 0);
    }
}

} // namespace
