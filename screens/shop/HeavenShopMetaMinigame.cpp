/*
 * On a purchase, runs the heaven card check and save before the base handling.
 */
#include "screens/shop/HeavenShopMetaMinigame.h"

namespace ShopMeta {

void HeavenShopMetaMinigame::OnUICardBought(ShopMetaUICardBehaviour* card, bool isPrimary, int price) {
    CheckAndSaveCards(true);
    ShopMetaMinigame::OnUICardBought(card, isPrimary, price);
}

} // namespace ShopMeta
