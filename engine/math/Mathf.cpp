#include "engine/math/Mathf.h"

namespace engine {

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    unsigned u = static_cast<unsigned>(v - 1);
    u |= u >> 1;
    u |= u >> 2;
    u |= u >> 4;
    u |= u >> 8;
    u |= u >> 16;
    // Past the largest int power of two there is none: stay at it.
    return u >= 0x40000000u ? 0x40000000 : static_cast<int>(u + 1);
}

} // namespace engine
