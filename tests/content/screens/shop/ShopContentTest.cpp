// The authored rooms hold together: every card has a background per state,
// cards, items and their material lists line up, the card names (they are
// video placements) are unique, and the row can be bought through.
#include "content/screens/shop/ShopContent.h"
#include "screens/shop/ShopMetaManager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace heist::testing {
namespace {

TEST(ShopContent, BothRoomsLineUpTheirCardsItemsAndMaterials) {
    EngineHarness h;
    content::screens::shop::BuiltShop shop = content::screens::shop::BuildShop();
    ASSERT_NE(shop.Manager, nullptr);
    ASSERT_EQ(shop.Manager->_heavenShopMetaMiniGameManager.Get(), shop.Heaven);
    ASSERT_EQ(shop.Manager->_hellShopMetaMiniGameManager.Get(), shop.Hell);
    EXPECT_TRUE(shop.Heaven->IsHeaven());
    EXPECT_FALSE(shop.Hell->IsHeaven());
    std::set<std::string> names;
    for (ShopMeta::ShopMetaMinigame* side : {shop.Heaven, shop.Hell}) {
        SCOPED_TRACE(side->GetGameObject()->Name);
        EXPECT_FALSE(side->GetGameObject()->ActiveSelf());
        ASSERT_EQ(side->_cards.size(), size_t(content::screens::shop::CardsPerSide));
        ASSERT_EQ(side->_items.size(), side->_cards.size());
        for (size_t i = 0; i < side->_cards.size(); ++i) {
            SCOPED_TRACE(i);
            auto* card = side->_cards[i].Get();
            auto* item = side->_items[i].Get();
            ASSERT_NE(card, nullptr);
            ASSERT_NE(item, nullptr);
            EXPECT_GE(card->_sprites.size(), 4u);
            for (auto& sprite : card->_sprites)
                EXPECT_NE(sprite, nullptr);
            EXPECT_TRUE(names.insert(card->GetGameObject()->Name).second) << card->GetGameObject()->Name;
            EXPECT_TRUE(card->_moneyButton.IsAlive() && card->_rwButton.IsAlive());
            EXPECT_TRUE(card->_priceText.IsAlive() && card->_bgImage.IsAlive() &&
                        card->_objectImage.IsAlive());
            EXPECT_FALSE(item->_materialsToBeChanged.empty());
            EXPECT_EQ(item->_lockedMaterials.size(), item->_materialsToBeChanged.size());
            EXPECT_EQ(item->_unlockedMaterials.size(), item->_materialsToBeChanged.size());
            EXPECT_TRUE(item->_normalObject.IsAlive() && item->_epicObject.IsAlive());
            ASSERT_TRUE(item->_cloudParent.IsAlive());
            EXPECT_GT(item->_cloudParent->GetTransform()->ChildCount(), 0);
            // Only the first card is free; each later one has a way to open.
            if (i == 0) {
                EXPECT_EQ(card->_price, 0);
            } else {
                EXPECT_GT(card->_price, 0);
                EXPECT_FALSE(card->_prerequisites.empty());
            }
        }
        // Buying the row in order opens every next card.
        for (size_t k = 1; k < side->_cards.size(); ++k) {
            side->_cards[k - 1]->UICardState = ShopMeta::UICardState::Rewarded;
            EXPECT_TRUE(side->CheckPrerequsities(side->_cards[k]->_prerequisites)) << "card " << k + 1;
        }
    }
}

} // namespace
} // namespace heist::testing
