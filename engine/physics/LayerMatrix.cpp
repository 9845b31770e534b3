/*
 * Changes one layer pair by writing its bit in both rows, which keeps the matrix symmetric.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/log/Log.h"

namespace engine::physics {

bool LayerMatrix::Set(int a, int b, bool collide, const char* caller) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("{0}: layers must be 0-31 (got {1}, {2})", caller, a, b);
        return false;
    }
    // Set(2, 5, false) clears bit 5 of row 2, then bit 2 of row 5.
    auto set = [&](int x, int y) {
        if (collide)
            _collides[size_t(x)] |= 1u << y;
        else
            _collides[size_t(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    return true;
}

} // namespace engine::physics
