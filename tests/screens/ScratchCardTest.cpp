// The scratch card's deal on hand-built cells: the winner on exactly three
// cells and every other prize on at most two over many seeds, the smallest
// card, the refusals of scene data below the deal's limits, and a second deal.
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"
#include "screens/Scratcher/Scratcher_Manager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace heist::testing {
namespace {

using Scratcher_Meta::Scratcher_CellBehaviour;
using Scratcher_Meta::Scratcher_GamePlay;

// The fixture builds a card from a cell count and a prize count. Tests check a deal by what the
// cells hold, their pictures and isPrizeItem flags, next to what the card reports through
// ItemsOnGame and ResultItem.
class ScratchCard : public ::testing::Test {
protected:
    // The card comes back undealt, so a test can seed the random generator or change the prize
    // list before it calls InitializeGamePlay.
    Scratcher_GamePlay& Card(int cells, int prizes) {
        engine::GameObject* root = engine::GameObject::Create("Card");
        auto* play = root->AddComponent<Scratcher_GamePlay>();
        for (int i = 0; i < cells; ++i) {
            engine::GameObject* cell = engine::GameObject::Create("Cell", root);
            auto* behaviour = cell->AddComponent<Scratcher_CellBehaviour>();
            behaviour->_rewardImage = cell->AddComponent<engine::ui::Image>();
            play->_scratchableCells.push_back(behaviour);
        }
        for (int i = 0; i < prizes; ++i) {
            auto item = std::make_shared<ScratcherItems>();
            item->itemName = "Prize" + std::to_string(i);
            // Each prize its own picture, so a cell's picture tells its prize.
            item->cardIcon = engine::Sprite::FromTexture(std::make_shared<engine::Texture2D>(2, 2), 100.0f,
                                                         item->itemName);
            play->_scriptableItems.push_back(item);
        }
        return *play;
    }
    // The cells' prizes, read back from their pictures.
    static std::map<const ScratcherItems*, int> CellCounts(const Scratcher_GamePlay& play) {
        // The keys are raw pointers, good for as long as the card's prize list holds the items. A
        // prize on no cell has no entry.
        std::map<const ScratcherItems*, int> counts;
        // Every cell is compared with every list entry, so a prize listed twice would be counted
        // twice per cell. Use this only on lists without repeats.
        for (auto& cell : play._scratchableCells)
            for (auto& item : play._scriptableItems)
                if (cell->_rewardImage->Sprite == item->cardIcon) ++counts[item.get()];
        return counts;
    }
    static int PrizeCells(const Scratcher_GamePlay& play) {
        int n = 0;
        for (auto& cell : play._scratchableCells)
            n += cell->isPrizeItem;
        return n;
    }

    EngineHarness H;
};

TEST_F(ScratchCard, EveryDealPutsTheWinnerOnThreeCellsAndNoOtherPrizeOnMoreThanTwo) {
    struct Shape {
        int Cells, Prizes;
    };
    // All but the first shape sit exactly on the prize limit: 12 cells need 1 + ceil(9 / 2) = 6
    // prizes, and 4 cells need 1 + ceil(1 / 2) = 2. The first has one prize to spare.
    for (Shape shape : {Shape{9, 5}, Shape{9, 4}, Shape{3, 1}, Shape{4, 2}, Shape{12, 6}}) {
        Scratcher_GamePlay& play = Card(shape.Cells, shape.Prizes);
        // The same card is dealt again for each seed, so every deal after the first also has to
        // replace the one before it.
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(std::to_string(shape.Cells) + " cells, " + std::to_string(shape.Prizes) +
                         " prizes, seed " + std::to_string(seed));
            // A fixed seed makes a failing deal repeatable from the seed in the trace.
            engine::Random::InitState(int(seed));
            ASSERT_TRUE(play.InitializeGamePlay());
            ASSERT_EQ(play.ItemsOnGame().size(), size_t(shape.Cells));
            auto counts = CellCounts(play);
            // This has to stop the test on failure, since the lines below dereference the winner.
            ASSERT_TRUE(play.ResultItem());
            EXPECT_EQ(counts[play.ResultItem().get()], 3);
            for (auto& [item, n] : counts)
                if (item != play.ResultItem().get()) {
                    EXPECT_LE(n, 2) << item->itemName;
                }
            EXPECT_EQ(PrizeCells(play), 3);
            // The flag must agree with the picture in both directions: set on each cell showing
            // the winner and clear on the rest.
            for (auto& cell : play._scratchableCells)
                EXPECT_EQ(cell->isPrizeItem, cell->_rewardImage->Sprite == play.ResultItem()->cardIcon);
        }
    }
}

// The winner takes all three cells, so none are left for the other three prizes. Which prize wins
// is random, hence the comparison with ResultItem.
TEST_F(ScratchCard, ThreeCellsAllShowTheWinner) {
    Scratcher_GamePlay& play = Card(3, 4);
    ASSERT_TRUE(play.InitializeGamePlay());
    for (auto& cell : play._scratchableCells) {
        EXPECT_TRUE(cell->isPrizeItem);
        EXPECT_EQ(cell->_rewardImage->Sprite, play.ResultItem()->cardIcon);
    }
}

TEST_F(ScratchCard, SceneDataBelowTheLimitsIsRefusedAndLeavesTheCardAsItWas) {
    struct Case {
        int Cells, Prizes;
        const char* Why;
    };
    // 9 cells need 1 + ceil(6 / 2) = 4 prizes; 10 cells need 5.
    for (Case c : {Case{2, 5, "at least 3"}, Case{0, 5, "at least 3"}, Case{9, 3, "at least 4"},
                   Case{10, 4, "at least 5"}, Case{3, 0, "at least 1"}}) {
        SCOPED_TRACE(c.Why);
        Scratcher_GamePlay& play = Card(c.Cells, c.Prizes);
        EXPECT_NE(play.CheckDealLimits().find(c.Why), std::string::npos) << play.CheckDealLimits();
        // The refusal has to come before anything is written, so the item list, flags and pictures
        // are all still as Card left them.
        EXPECT_FALSE(play.InitializeGamePlay());
        EXPECT_TRUE(play.ItemsOnGame().empty());
        EXPECT_EQ(PrizeCells(play), 0);
        for (auto& cell : play._scratchableCells)
            EXPECT_EQ(cell->_rewardImage->Sprite, nullptr);
    }
    EXPECT_EQ(Scratcher_GamePlay::RequiredPrizeCount(9), 4);
    EXPECT_EQ(Scratcher_GamePlay::RequiredPrizeCount(3), 1);
}

TEST_F(ScratchCard, TheSamePrizeListedTwiceCountsOnceAndIsNeverDealtFourTimes) {
    Scratcher_GamePlay& play = Card(5, 1);
    // The same pointer goes in again, giving two entries but one prize. Five cells need 1 + ceil(2
    // / 2) = 2 different ones.
    play._scriptableItems.push_back(play._scriptableItems[0]);
    EXPECT_FALSE(play.InitializeGamePlay()) << "one distinct prize cannot fill five cells";
    // A second distinct prize just meets the limit: three cells for the winner and two for the
    // other make five, though the list now has three entries.
    play._scriptableItems.push_back(std::make_shared<ScratcherItems>());
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(int(seed));
        ASSERT_TRUE(play.InitializeGamePlay());
        // If the repeated entry were dealt as a prize of its own, the winner could also land on
        // the remaining cells and this count would pass 3.
        EXPECT_EQ(PrizeCells(play), 3);
    }
}

TEST_F(ScratchCard, ASecondDealStartsFromAnEmptyCard) {
    Scratcher_GamePlay& play = Card(9, 5);
    ASSERT_TRUE(play.InitializeGamePlay());
    for (uint32_t seed = 2; seed <= 20; ++seed) {
        engine::Random::InitState(int(seed));
        ASSERT_TRUE(play.InitializeGamePlay());
        // Items kept from the deal before would make this 18.
        EXPECT_EQ(play.ItemsOnGame().size(), 9u);
        // A flag left over on a cell that no longer shows the winner would push this above 3.
        EXPECT_EQ(PrizeCells(play), 3);
        EXPECT_EQ(CellCounts(play)[play.ResultItem().get()], 3);
    }
}

TEST_F(ScratchCard, TheManagerDealsOnItsFirstFrame) {
    Scratcher_GamePlay& play = Card(9, 5);
    auto* manager = play.GetGameObject()->AddComponent<Scratcher_Meta::Scratcher_Manager>();
    manager->_gamePlay = &play;
    // Adding the manager deals nothing by itself, which leaves time to set _gamePlay before the
    // first frame.
    EXPECT_TRUE(play.ItemsOnGame().empty());
    H.Frame();
    EXPECT_EQ(PrizeCells(play), 3);
    // The test never sets a distance, so 30 is what the manager gives by default.
    EXPECT_FLOAT_EQ(manager->CustomShadowDistance(), 30.0f);
    EXPECT_TRUE(manager->UseSkyBoxAsEnvironmentLightingSource());
}

} // namespace
} // namespace heist::testing
