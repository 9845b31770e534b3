#pragma once
// The shop meta-game as authored content: the two rooms (a pale heaven,
// a red hell) with six items, six cards and a camera each, under the
// switcher ShopMetaManager, and the entry buttons over the game. Built into the main scene, closed; nothing
// in the game opens it (its gates answer false): the harness and the tests do.
#include "engine/core/GameObject.h"

namespace ShopMeta {
class ShopMetaButtonsController;
class ShopMetaManager;
class ShopMetaMinigame;
} // namespace ShopMeta

namespace heist::content::screens::shop {

inline constexpr int CardsPerSide = 6;
// The layer the rooms draw on: only their own cameras see them.
inline constexpr const char* RoomLayerName = "ShopRoom";
inline constexpr int RoomLayer = 20;

// The shop's types and its layer; idempotent.
void RegisterShopContent();

struct BuiltShop {
    ShopMeta::ShopMetaManager* Manager = nullptr;
    ShopMeta::ShopMetaMinigame* Heaven = nullptr;
    ShopMeta::ShopMetaMinigame* Hell = nullptr;
    ShopMeta::ShopMetaButtonsController* Buttons = nullptr;
};

// Builds the switcher and both rooms (inactive) into the scene being built.
BuiltShop BuildShop();

} // namespace heist::content::screens::shop
