#pragma once
// A card's unlock condition, authored per card. Only TierCount is
// evaluated: Count bought cards (Rewarded or Complete) whose items are of
// TierType. The other kinds and Items are authored and never evaluated.
#include "engine/core/Ref.h"
#include "screens/shop/Tier.h"

#include <cstdint>
#include <vector>

namespace ShopMeta {

class ShopMetaItemBehaviour;

enum class PrerequisiteType : int32_t { EpicCount = 0, TierCount = 1, SpecifiedObjectTier = 2 };

struct Prerequisite {
    ShopMeta::PrerequisiteType PrerequisiteType = ShopMeta::PrerequisiteType::TierCount;
    int32_t Count = 0;
    Tier TierType = Tier::Tier1;
    std::vector<engine::Ref<ShopMetaItemBehaviour>> Items;
};

} // namespace ShopMeta
