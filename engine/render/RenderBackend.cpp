/*
 * Converts render backends to names and back. Matching is exact and case-sensitive, and both
 * functions must use the same strings.
 */
#include "engine/render/RenderBackend.h"

namespace engine {

const char* RenderBackendName(RenderBackend backend) {
    switch (backend) {
    case RenderBackend::Null:
        return "null";
    case RenderBackend::Offscreen:
        return "offscreen";
    case RenderBackend::Window:
        return "window";
    }
    // Reached for a value outside the enum; ParseRenderBackend does not accept this text.
    return "?";
}

std::optional<RenderBackend> ParseRenderBackend(std::string_view text) {
    if (text == "null") return RenderBackend::Null;
    if (text == "offscreen") return RenderBackend::Offscreen;
    if (text == "window") return RenderBackend::Window;
    return std::nullopt;
}

} // namespace engine
