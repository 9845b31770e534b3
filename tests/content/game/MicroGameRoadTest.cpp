// The built-in road with its micro games, played by autoplay through
// injected touches: each item micro game is answered (a video when one is
// ready, a purchase when the money suffices, no thanks otherwise) and the
// level plays on; each closing is reported before its level's own end.
#include "content/Autoplay.h"
#include "game/Managers/RewardedObjectManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

using heist::content::Autoplay;
using heist::testing::GameHarness;
using Managers::ItemStatus;
using Managers::MiniGameTypes;

TEST(MicroGameRoad, AutoplayAnswersTheBuiltInMicroGamesAndEveryLevelPlaysOn) {
    GameHarness h;
    h.Boot();
    Autoplay autoplay;
    constexpr int Levels = 30;
    for (int frame = 0; frame < Levels * 3600 && int(autoplay.Ends().size()) < Levels; ++frame) {
        h.Frame();
        autoplay.Step();
    }
    ASSERT_EQ(int(autoplay.Ends().size()), Levels)
        << "stopped in level " << GameHarness::LevelNumber() << " ("
        << (autoplay.Ends().empty() ? std::string("none ended") : Autoplay::Describe(autoplay.Ends().back()))
        << ")";
    for (int i = 0; i < Levels; ++i)
        EXPECT_EQ(autoplay.Ends()[size_t(i)].Number, i + 1);

    // (level number, screen) of every level-complete, in order.
    std::vector<std::pair<std::string, std::string>> completes;
    for (auto& e : GameHarness::AnalyticsEventsNamed("GD_LevelComplete")) {
        std::string number, screen;
        for (auto& [k, v] : GameHarness::Fields(e)) {
            if (k == "LevelNumber") number = v;
            if (k == "ScreenName") screen = v;
        }
        completes.emplace_back(number, screen);
    }
    // Level 8 pops an item (a video), level 11 offers one for money; each
    // micro game's closing comes just before its level's own end.
    for (auto [level, screen] :
         {std::pair<const char*, const char*>{"8", "SashimiCharacterRW"}, {"11", "SashimiItemWithMoney"}}) {
        SCOPED_TRACE(level);
        auto micro = std::find(completes.begin(), completes.end(),
                               std::make_pair(std::string(level), std::string(screen)));
        ASSERT_NE(micro, completes.end());
        ASSERT_NE(micro + 1, completes.end());
        EXPECT_EQ(*(micro + 1), std::make_pair(std::string(level), std::string("Game")));
    }
    auto* items = GameManager::RewardedObjectManager();
    EXPECT_EQ(items->GetItemData(MiniGameTypes::LaserCut, 1), ItemStatus::Selected); // bought
    EXPECT_EQ(items->GetItemData(MiniGameTypes::LaserCut, 0), ItemStatus::Unlock);
    EXPECT_EQ(items->GetItemData(MiniGameTypes::VerticalDodgeThief, 1), ItemStatus::Selected); // watched
}
