#include "screens/shop/ShopTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/shop/HeavenShopMetaMinigame.h"
#include "screens/shop/HellShopMetaMinigame.h"
#include "screens/shop/ShopMetaCloudParentBehaviour.h"
#include "screens/shop/ShopMetaItemBehaviour.h"
#include "screens/shop/ShopMetaManager.h"
#include "screens/shop/ShopMetaUICardBehaviour.h"

namespace ShopMeta {

void RegisterShopTypes() {
    using engine::TypeRegistry;
    if (TypeRegistry::FindType("ShopMeta.ShopMetaManager")) return;
    TypeRegistry::Register<ShopMetaManager>("ShopMeta.ShopMetaManager")
        .StaticEvent("ShopOpened", ShopMetaManager::ShopOpened)
        .StaticEvent("ShopClosed", ShopMetaManager::ShopClosed);
    TypeRegistry::Register<ShopMetaMinigame>("ShopMeta.ShopMetaMinigame")
        .StaticEvent("ShopBoughtItem", ShopMetaMinigame::ShopBoughtItem);
    TypeRegistry::Register<HeavenShopMetaMinigame>("ShopMeta.HeavenShopMetaMinigame")
        .Base<ShopMetaMinigame>();
    TypeRegistry::Register<HellShopMetaMinigame>("ShopMeta.HellShopMetaMinigame").Base<ShopMetaMinigame>();
    TypeRegistry::Register<ShopMetaUICardBehaviour>("ShopMeta.ShopMetaUICardBehaviour")
        .Method("NormalFlipBreak", &ShopMetaUICardBehaviour::NormalFlipBreak)
        .Method("EpicFlip1Break", &ShopMetaUICardBehaviour::EpicFlip1Break)
        .Method("EpicFlip2Break", &ShopMetaUICardBehaviour::EpicFlip2Break);
    TypeRegistry::Register<ShopMetaItemBehaviour>("ShopMeta.ShopMetaItemBehaviour")
        .Method("WaitForEvolve2Break", &ShopMetaItemBehaviour::WaitForEvolve2Break)
        .Method("EvolveAnimEnd", &ShopMetaItemBehaviour::EvolveAnimEnd);
    TypeRegistry::Register<ShopMetaCloudParentBehaviour>("ShopMeta.ShopMetaCloudParentBehaviour");
}

} // namespace ShopMeta
