#pragma once
// The heaven side: bought with primary money, saved as the heaven card states.
#include "screens/shop/ShopMetaMinigame.h"

namespace ShopMeta {

class HeavenShopMetaMinigame : public ShopMetaMinigame {
public:
    void OnUICardBought(ShopMetaUICardBehaviour* card, bool isPrimary, int price) override;
};

} // namespace ShopMeta
