#pragma once
// The tier of a room item, counted by the cards' unlock conditions.
#include <cstdint>

namespace ShopMeta {

enum class Tier : int32_t { Tier1 = 0, Tier2 = 1, Tier3 = 2, Tier4 = 3 };

} // namespace ShopMeta
