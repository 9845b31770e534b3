/*
 * Holds the stream Random's static calls share.
 */
#include "engine/math/Random.h"

namespace engine {

RandomStream& Random::Global() {
    // Built on first call, so static-initialisation order cannot matter.
    static RandomStream stream(0);
    return stream;
}

} // namespace engine
