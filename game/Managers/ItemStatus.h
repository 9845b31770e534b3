#pragma once
// The saved state of one rewarded item.
#include <cstdint>

namespace Managers {

enum class ItemStatus : int32_t {
    Selected = 0, // in use
    Unlock = 1,   // owned, not in use
    Lock = 2,     // not owned
};

} // namespace Managers
