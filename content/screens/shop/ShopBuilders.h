#pragma once
// The builders of a shop room (internal to content/screens/shop).
#include "content/screens/shop/ShopLooks.h"
#include "engine/core/GameObject.h"
#include "screens/shop/AnimationSequence.h"

#include <cstddef>

namespace ShopMeta {
class ShopMetaMinigame;
class ShopMetaItemBehaviour;
class ShopMetaUICardBehaviour;
} // namespace ShopMeta

namespace heist::content::screens::shop {

// The room's floor, walls, camera and items (in card order) below `world`.
void BuildRoomWorld(engine::GameObject* world, const SideLook& look, ShopMeta::ShopMetaMinigame& side);

// Where the room camera flies to show item `index`.
ShopMeta::AnimationSequence FlightTo(size_t index);

// The row of cards on the room's own canvas, parallel to the side's items.
void BuildCardRow(engine::GameObject* room, const SideLook& look, ShopMeta::ShopMetaMinigame& side);

} // namespace heist::content::screens::shop
