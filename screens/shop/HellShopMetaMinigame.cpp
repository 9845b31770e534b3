/*
 * On a purchase, runs the hell card check and save before the base handling.
 */
#include "screens/shop/HellShopMetaMinigame.h"

namespace ShopMeta {

void HellShopMetaMinigame::OnUICardBought(ShopMetaUICardBehaviour* card, bool isPrimary, int price) {
    CheckAndSaveCards(false);
    ShopMetaMinigame::OnUICardBought(card, isPrimary, price);
}

} // namespace ShopMeta
