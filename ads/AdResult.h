#pragma once
// The outcome of a shown ad.
#include <cstdint>

namespace Tesselark::Quillgate {

enum class AdResult : int32_t {
    NONE = 0,   // no outcome yet
    CLOSE = 1,  // closed; for a rewarded video, without the reward
    ERROR = 2,  // failed to show or play
    REWARD = 3, // the reward was earned
};

} // namespace Tesselark::Quillgate
