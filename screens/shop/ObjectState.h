#pragma once
// What a room item shows. It takes its card's state number unchanged:
// Locked, Unlocked, Rewarded -> Opened, Complete -> Epic.
#include "game/Data/UICardState.h"

#include <cstdint>

namespace ShopMeta {

enum class ObjectState : int32_t { Locked = 0, Unlocked = 1, Opened = 2, Epic = 3 };

inline ObjectState ObjectStateOf(UICardState state) {
    return ObjectState(static_cast<int32_t>(state));
}

} // namespace ShopMeta
