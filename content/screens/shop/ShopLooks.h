#pragma once
// What tells the two rooms apart: colours, the items' shapes and names,
// prices, tiers and unlock conditions (internal to content/screens/shop).
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "screens/shop/Prerequisite.h"
#include "screens/shop/Tier.h"

#include <array>
#include <string>
#include <vector>

namespace heist::content::screens::shop {

// One primitive of an item, in the item's own units (about 60 across).
struct ItemPart {
    engine::PrimitiveType Type;
    engine::Vector3 Position;
    engine::Vector3 Scale;
    bool Accent = false; // the item's second colour
};

struct ItemLook {
    std::string Name;
    std::vector<ItemPart> Parts;
    engine::Color Main;
    engine::Color Accent;
    ShopMeta::Tier Tier = ShopMeta::Tier::Tier1;
    int Price = 0;
    std::vector<ShopMeta::Prerequisite> Prerequisites = {};
};

struct SideLook {
    bool Heaven = true;
    std::string Name; // "Heaven" or "Hell": the objects' prefix
    engine::Color Sky, Floor, Path, Wall, Trim;
    engine::Color Ambient, Fog;
    // Locked look of every item.
    engine::Color LockedMain, LockedAccent;
    // What the epic object adds to an item's colours.
    engine::Color EpicTint, Glow;
    // Card background per state (top, bottom), indexed by the state's number.
    std::array<std::array<engine::Color, 2>, 4> CardStates;
    engine::Color Coin;
    std::vector<ItemLook> Items;
};

const SideLook& HeavenLook();
const SideLook& HellLook();

} // namespace heist::content::screens::shop
