#pragma once
// The builders of a shop room (internal to content/screens/shop).
#include "content/screens/shop/ShopLooks.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "screens/shop/AnimationSequence.h"

#include <cstddef>
#include <string>

namespace ShopMeta {
class ShopMetaButtonsController;
class ShopMetaMinigame;
class ShopMetaItemBehaviour;
class ShopMetaUICardBehaviour;
} // namespace ShopMeta

namespace heist::content::screens::shop {

// A UI child anchored at `anchor` (min = max), as the screens' Node makes it, handed back as its object.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size,
                          engine::Vector2 pivot = {0.5f, 0.5f});
// A root canvas of the shop on the phone-portrait reference the screens use, drawn at `sortingOrder`.
engine::GameObject* ShopCanvasObject(engine::GameObject* parent, const std::string& name, int sortingOrder);

// The art owner of a side's room objects ("ShopHeaven").
std::string Owner(const SideLook& look);
// One primitive of a room: lit and shadowed unless `lit` is false.
engine::GameObject* RoomPart(const SideLook& look, engine::GameObject* parent, const std::string& name,
                             engine::PrimitiveType type, const engine::Vector3& position,
                             const engine::Vector3& scale, const engine::Color& color, bool lit = true);

// The room's floor, walls, camera and items (in card order) below `world`.
void BuildRoomWorld(engine::GameObject* world, const SideLook& look, ShopMeta::ShopMetaMinigame& side);

// The rewarded chest at the far end of the room's path, its timer above it.
void BuildChest(engine::GameObject* world, const SideLook& look, ShopMeta::ShopMetaMinigame& side);

// The room's full-screen input canvas under its cards, with the welcome overlay.
void BuildRoomCanvas(engine::GameObject* room, const SideLook& look, ShopMeta::ShopMetaMinigame& side);

// The entry, highlight and back buttons of both sides, hidden, on their own canvas below `root`.
ShopMeta::ShopMetaButtonsController* BuildShopButtons(engine::GameObject* root);

// Where the room camera flies to show item `index`.
ShopMeta::AnimationSequence FlightTo(size_t index);

// The row of cards on the room's own canvas, parallel to the side's items.
void BuildCardRow(engine::GameObject* room, const SideLook& look, ShopMeta::ShopMetaMinigame& side);

} // namespace heist::content::screens::shop
