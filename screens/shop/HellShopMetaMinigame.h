#pragma once
// The hell side: bought with secondary money, saved as the hell card states.
#include "screens/shop/ShopMetaMinigame.h"

namespace ShopMeta {

class HellShopMetaMinigame : public ShopMetaMinigame {
public:
    void OnUICardBought(ShopMetaUICardBehaviour* card, bool isPrimary, int price) override;
};

} // namespace ShopMeta
