/*
 * Tells whether a camera render drew a given renderer, by linear search.
 */
#include "engine/render/RenderRecord.h"

#include <algorithm>

namespace engine {

bool RenderRecord::Sees(uint64_t rendererId) const {
    return std::find(VisibleRenderers.begin(), VisibleRenderers.end(), rendererId) != VisibleRenderers.end();
}

} // namespace engine
