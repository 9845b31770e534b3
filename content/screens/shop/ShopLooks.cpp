/*
 * Supplies the data by which the two shop rooms differ, as one SideLook per room. MakeHeaven and
 * MakeHell each fill in their colours and a list of six items modelled from primitives, then pass
 * that list to Progression, which writes price, tier and unlock conditions by position. Rooms
 * therefore differ in look but share one economy. HeavenLook and HellLook are the way in: each
 * builds its room once and then hands out the same constant object.
 */
#include "content/screens/shop/ShopLooks.h"

namespace heist::content::screens::shop {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;
using ShopMeta::Prerequisite;
using ShopMeta::PrerequisiteType;
using ShopMeta::Tier;

// Short names for the part tables below, where a part reads as shape, position, scale and, for the
// item's second colour, a final true.
constexpr PrimitiveType Cube = PrimitiveType::Cube;
constexpr PrimitiveType Sphere = PrimitiveType::Sphere;
constexpr PrimitiveType Cylinder = PrimitiveType::Cylinder;
constexpr PrimitiveType Cone = PrimitiveType::Cone;
constexpr PrimitiveType Capsule = PrimitiveType::Capsule;

// Bought cards of a tier.
Prerequisite Needs(int count, Tier tier) {
    // Only the count and the tier matter for a TierCount condition, so the last member is left
    // empty.
    return Prerequisite{PrerequisiteType::TierCount, count, tier, {}};
}

// The row's prices and conditions, the same on both sides: the first card is
// free, each later one opens once enough cards before it are bought.
void Progression(std::vector<ItemLook>& items) {
    // The three tables are read by the same index, so a new row has to be added to all of them.
    // Index 2, for example, costs 260, is Tier2 and needs two Tier1 cards, which are exactly
    // indices 0 and 1; index 5 costs 900, is Tier4 and needs the one Tier3 card at index 4.
    const int prices[] = {0, 120, 260, 420, 650, 900};
    const Tier tiers[] = {Tier::Tier1, Tier::Tier1, Tier::Tier2, Tier::Tier2, Tier::Tier3, Tier::Tier4};
    const std::vector<Prerequisite> needs[] = {{},
                                               {Needs(1, Tier::Tier1)},
                                               {Needs(2, Tier::Tier1)},
                                               {Needs(1, Tier::Tier2)},
                                               {Needs(2, Tier::Tier2)},
                                               {Needs(1, Tier::Tier3)}};
    // 6 is the length of the tables and has to grow with them. An item past it would keep the
    // defaults of ItemLook: price 0, Tier1 and no conditions.
    for (size_t i = 0; i < items.size() && i < 6; ++i) {
        items[i].Price = prices[i];
        items[i].Tier = tiers[i];
        items[i].Prerequisites = needs[i];
    }
}

SideLook MakeHeaven() {
    SideLook s;
    // This flag, not the name, decides the differences in building: cloud banks or cracks, the
    // cloud colours, whether the path is lit, and the welcome panel's text and colours.
    s.Heaven = true;
    // The name becomes part of object names and of the owner string that Owner makes, here
    // "ShopHeaven", so the two rooms need different names.
    s.Name = "Heaven";
    s.Sky = Color(0.80f, 0.89f, 1.0f, 1);
    s.Floor = Color(0.50f, 0.58f, 0.84f, 1);
    s.Path = Color(0.84f, 0.64f, 0.28f, 1);
    s.Wall = Color(0.42f, 0.52f, 0.86f, 1);
    s.Trim = Color(1.0f, 0.84f, 0.42f, 1);
    s.Ambient = Color(0.40f, 0.42f, 0.54f, 1);
    s.Fog = Color(0.88f, 0.93f, 1.0f, 1);
    s.LockedMain = Color(0.50f, 0.52f, 0.62f, 1);
    s.LockedAccent = Color(0.38f, 0.40f, 0.50f, 1);
    s.EpicTint = Color(1.0f, 0.82f, 0.30f, 1);
    s.Glow = Color(1.0f, 0.93f, 0.55f, 1);
    // Four pairs of top and bottom colour. Their order carries meaning, since a state's number is
    // the index; swapping two pairs swaps the look of two states.
    s.CardStates = {{{Color(0.56f, 0.60f, 0.72f, 1), Color(0.40f, 0.44f, 0.56f, 1)},
                     {Color(0.55f, 0.78f, 1.0f, 1), Color(0.30f, 0.52f, 0.92f, 1)},
                     {Color(0.78f, 0.62f, 1.0f, 1), Color(0.52f, 0.36f, 0.90f, 1)},
                     {Color(1.0f, 0.86f, 0.40f, 1), Color(0.92f, 0.62f, 0.12f, 1)}}};
    s.Coin = Color(1.0f, 0.80f, 0.20f, 1);
    Color white(0.98f, 0.98f, 1.0f, 1), sky(0.56f, 0.74f, 1.0f, 1), gold(1.0f, 0.80f, 0.34f, 1);
    Color rose(1.0f, 0.76f, 0.84f, 1), mint(0.66f, 0.92f, 0.80f, 1);
    // Each entry gives name, parts, main colour and accent colour; the remaining fields wait for
    // Progression. The order decides price and tier as well as the place in the room, so moving an
    // entry changes all three.
    s.Items = {
        {"Fountain",
         {{Cylinder, {0, 4, 0}, {56, 4, 56}},
          {Cylinder, {0, 18, 0}, {10, 12, 10}, true},
          {Sphere, {0, 34, 0}, {20, 20, 20}}},
         white,
         sky},
        {"Bench",
         {{Cube, {0, 14, 0}, {62, 5, 24}},
          {Cube, {-24, 6, 0}, {7, 12, 20}, true},
          {Cube, {24, 6, 0}, {7, 12, 20}, true},
          {Cube, {0, 28, 10}, {62, 20, 5}}},
         rose,
         gold},
        {"Tree",
         {{Cylinder, {0, 18, 0}, {9, 18, 9}, true},
          {Sphere, {0, 44, 0}, {42, 36, 42}},
          {Sphere, {-15, 34, 8}, {26, 22, 26}}},
         mint,
         Color(0.86f, 0.76f, 0.62f, 1)},
        {"Statue",
         {{Cube, {0, 7, 0}, {32, 14, 32}, true},
          {Capsule, {0, 32, 0}, {17, 20, 17}},
          {Sphere, {0, 56, 0}, {15, 15, 15}}},
         white,
         sky},
        {"Arch",
         {{Cube, {-24, 28, 0}, {10, 56, 10}},
          {Cube, {24, 28, 0}, {10, 56, 10}},
          {Cube, {0, 60, 0}, {60, 8, 13}, true}},
         white,
         gold},
        {"Lamp",
         {{Cylinder, {0, 30, 0}, {6, 30, 6}, true},
          {Sphere, {0, 62, 0}, {20, 20, 20}},
          {Cone, {0, 68, 0}, {22, 10, 22}, true}},
         Color(1.0f, 0.96f, 0.70f, 1),
         sky},
    };
    // Has to follow the assignment of Items: run earlier, it would find an empty list and set
    // nothing.
    Progression(s.Items);
    return s;
}

// Fills the same fields as MakeHeaven. A field added to SideLook without a default needs a value
// in both.
SideLook MakeHell() {
    SideLook s;
    s.Heaven = false;
    s.Name = "Hell";
    s.Sky = Color(0.20f, 0.04f, 0.05f, 1);
    s.Floor = Color(0.42f, 0.10f, 0.09f, 1);
    s.Path = Color(0.95f, 0.38f, 0.10f, 1);
    s.Wall = Color(0.30f, 0.07f, 0.07f, 1);
    s.Trim = Color(0.98f, 0.52f, 0.14f, 1);
    s.Ambient = Color(0.70f, 0.40f, 0.36f, 1);
    s.Fog = Color(0.30f, 0.06f, 0.05f, 1);
    s.LockedMain = Color(0.30f, 0.25f, 0.25f, 1);
    s.LockedAccent = Color(0.22f, 0.18f, 0.18f, 1);
    s.EpicTint = Color(1.0f, 0.55f, 0.12f, 1);
    s.Glow = Color(1.0f, 0.74f, 0.22f, 1);
    s.CardStates = {{{Color(0.36f, 0.26f, 0.28f, 1), Color(0.22f, 0.15f, 0.17f, 1)},
                     {Color(1.0f, 0.42f, 0.34f, 1), Color(0.74f, 0.12f, 0.12f, 1)},
                     {Color(0.78f, 0.40f, 0.95f, 1), Color(0.46f, 0.16f, 0.64f, 1)},
                     {Color(1.0f, 0.74f, 0.26f, 1), Color(0.90f, 0.40f, 0.08f, 1)}}};
    s.Coin = Color(0.98f, 0.36f, 0.24f, 1);
    Color iron(0.28f, 0.26f, 0.30f, 1), lava(1.0f, 0.46f, 0.10f, 1), blood(0.72f, 0.10f, 0.12f, 1);
    Color bone(0.90f, 0.84f, 0.74f, 1);
    // Positions match Heaven's in cost: the Throne at index 2 gets the same 260 and Tier2 as the
    // Tree there.
    s.Items = {
        {"Cauldron",
         {{Sphere, {0, 20, 0}, {46, 38, 46}}, {Cylinder, {0, 36, 0}, {40, 2, 40}, true}},
         iron,
         lava},
        {"Spikes",
         {{Cube, {0, 2, 0}, {52, 4, 46}, true},
          {Cone, {-15, 0, -8}, {16, 40, 16}},
          {Cone, {13, 0, -4}, {14, 30, 14}},
          {Cone, {0, 0, 15}, {18, 50, 18}}},
         bone,
         blood},
        {"Throne",
         {{Cube, {0, 10, 0}, {42, 20, 36}},
          {Cube, {0, 38, -15}, {42, 56, 8}},
          {Cone, {-17, 66, -15}, {9, 16, 9}, true},
          {Cone, {17, 66, -15}, {9, 16, 9}, true}},
         blood,
         bone},
        {"Brazier",
         {{Cylinder, {0, 15, 0}, {9, 15, 9}},
          {Cylinder, {0, 32, 0}, {32, 4, 32}},
          {Sphere, {0, 40, 0}, {22, 22, 22}, true}},
         iron,
         lava},
        {"Pillar",
         {{Cube, {0, 3, 0}, {28, 6, 28}, true},
          {Cylinder, {0, 32, 0}, {18, 28, 18}},
          {Cube, {0, 63, 0}, {28, 6, 28}, true}},
         Color(0.50f, 0.16f, 0.14f, 1),
         lava},
        {"Gate",
         {{Cube, {-24, 28, 0}, {10, 56, 10}},
          {Cube, {24, 28, 0}, {10, 56, 10}},
          {Cone, {0, 56, 0}, {62, 24, 12}, true}},
         iron,
         blood},
    };
    Progression(s.Items);
    return s;
}

} // namespace

// The local static is built on the first call, and C++ guarantees that this happens once even with
// several threads. The reference stays valid until the program shuts down, so callers can hold on
// to it without copying.
const SideLook& HeavenLook() {
    static const SideLook look = MakeHeaven();
    return look;
}

const SideLook& HellLook() {
    static const SideLook look = MakeHell();
    return look;
}

} // namespace heist::content::screens::shop
