// When an item micro game may open, asked of its template as the minigame
// base asks: restarted levels, minigames without items, 2D or 3D items
// against a 2D or 3D micro game, the buy offer's price against the money,
// and a set with nothing left to win.
#include "engine/core/GameObject.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/MicroGames/MicroGameTemplate.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

using heist::testing::GameHarness;
using Managers::ItemStatus;
using Managers::MicroGameTypes;
using Managers::MiniGameTypes;

// Checks the opening rule of item micro games against a table, asking through the manager that
// picks the template for each kind. One booted harness serves all rows, so each row first sets the
// item's status and the money it needs, then asks for both values of the front flag. The second
// test asks the base template directly and shows that it looks at a different item and ignores
// most of the arguments.
TEST(ItemMicroGameOpening, OpensOnlyForAnUnrestartedLevelWithALockedItemDrawnItsWay) {
    struct Case {
        const char* Name;
        // The kind decides which drawing flag counts, and the names do not follow one pattern:
        // SashimiCharacterRW needs 2D items, while SashimiCharacterWithMoney needs 3D ones.
        MicroGameTypes Kind;
        bool HasItems, Is2D, Is3D;
        // For the buy kinds the price must be above 0 and no higher than the money: 50 against 50
        // opens, 51 against 50 does not, and 0 does not. The other rows use 0 for both and can
        // still open.
        int Prize, Money;
        bool Restarted, ItemLocked, Opens;
    };
    using M = MicroGameTypes;
    // clang-format off
    const Case cases[] = {
        {"gift box, 3D items",             M::MysteryBox,                true,  false, true,  0,  0,  false, true,  true},
        {"gift box, restarted",            M::MysteryBox,                true,  false, true,  0,  0,  true,  true,  false},
        {"gift box, no items",             M::MysteryBox,                false, false, true,  0,  0,  false, true,  false},
        {"gift box, 2D-only items",        M::MysteryBox,                true,  true,  false, 0,  0,  false, true,  false},
        {"gift box, nothing locked",       M::MysteryBox,                true,  true,  true,  0,  0,  false, false, false},
        {"2D item pop, 2D items",          M::SashimiCharacterRW,        true,  true,  false, 0,  0,  false, true,  true},
        {"2D item pop, 3D-only items",     M::SashimiCharacterRW,        true,  false, true,  0,  0,  false, true,  false},
        {"3D item pop, 3D items",          M::SashimiItemRW,             true,  false, true,  0,  0,  false, true,  true},
        {"2D buy, exact money",            M::SashimiItemWithMoney,      true,  true,  false, 50, 50, false, true,  true},
        {"2D buy, price 0",                M::SashimiItemWithMoney,      true,  true,  true,  0,  50, false, true,  false},
        {"2D buy, money below price",      M::SashimiItemWithMoney,      true,  true,  false, 51, 50, false, true,  false},
        {"2D buy, restarted",              M::SashimiItemWithMoney,      true,  true,  false, 50, 50, true,  true,  false},
        {"3D buy, 3D items",               M::SashimiCharacterWithMoney, true,  false, true,  50, 80, false, true,  true},
        {"3D buy, 2D-only items",          M::SashimiCharacterWithMoney, true,  true,  false, 50, 80, false, true,  false},
        {"3D buy, nothing locked",         M::SashimiCharacterWithMoney, true,  false, true,  50, 80, false, false, false},
    };
    // clang-format on
    GameHarness h;
    // Set up before booting, as in the second test, so that the game starts with the placeholder
    // cards in place.
    ASSERT_TRUE(heist::testing::UsePlaceholderCards("\"Ca\""));
    h.Boot();
    auto* runner = Managers::MicroGameSystemManager::Instance();
    auto* items = GameManager::RewardedObjectManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Written for every row, locked or not, because the status set by the row before would
        // otherwise carry over.
        items->SetItemData(MiniGameTypes::SpyDart, 1, c.ItemLocked ? ItemStatus::Lock : ItemStatus::Unlock);
        // A purchase subtracts its price, so paying the difference leaves exactly the row's money.
        // With 50 in hand and 80 wanted the price is -30, which adds 30.
        Managers::GameDataManager::OnBoughtItem(Managers::GameDataManager::Score() - c.Money);
        // Stops the test here if the balance is off, since the price rows would then fail for the
        // wrong reason.
        ASSERT_EQ(Managers::GameDataManager::Score(), c.Money);
        for (bool front : {true, false}) // the base asks both ways; only the flags above decide
            EXPECT_EQ(runner->CheckMicroGameCanBeOpened(c.HasItems, MiniGameTypes::SpyDart, c.Kind, front,
                                                        c.Is2D, c.Is3D, c.Prize, c.Restarted),
                      c.Opens);
    }
}

TEST(ItemMicroGameOpening, TheSkeletonKeepsTheBaseTestOnItemTwo) {
    GameHarness h;
    ASSERT_TRUE(heist::testing::UsePlaceholderCards("\"Ca\""));
    h.Boot();
    // The template is added to a bare object and asked directly, without the manager and its
    // choice by kind.
    auto* skeleton = engine::GameObject::Create("Skeleton")->AddComponent<MicroGameTemplate>();
    auto* items = GameManager::RewardedObjectManager();
    // Two-item sets have no item 2: it reads Selected, so the base never opens for them.
    EXPECT_EQ(items->GetItemData(MiniGameTypes::SpyDart, 1), ItemStatus::Lock);
    // Item 1 is locked and every argument speaks for opening, yet the answer is no, because the
    // base tests item 2.
    EXPECT_FALSE(
        skeleton->CheckMicroGameCanBeOpened(true, MiniGameTypes::SpyDart, true, true, true, 10, false));
    items->SetItemData(MiniGameTypes::SpyDart, 2, ItemStatus::Lock);
    // With item 2 locked it opens even without items, drawing flags or a price, so the base does
    // not weigh those arguments.
    EXPECT_TRUE(
        skeleton->CheckMicroGameCanBeOpened(false, MiniGameTypes::SpyDart, true, false, false, 0, false));
    // The restarted flag is the one change that matters here: it refuses although item 2 is still
    // locked.
    EXPECT_FALSE(
        skeleton->CheckMicroGameCanBeOpened(true, MiniGameTypes::SpyDart, true, true, true, 10, true));
}
