#pragma once
// A shop card's saved state, stored as its number.
#include <cstdint>

namespace ShopMeta {

enum class UICardState : int32_t {
    Locked = 0,   // not yet purchasable
    Unlocked = 1, // purchasable with money
    Rewarded = 2, // bought; the epic upgrade is offered for a video
    Complete = 3, // epic upgrade obtained
};

} // namespace ShopMeta
