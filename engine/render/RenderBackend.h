#pragma once
// The three ways a frame can be drawn, chosen once at start-up.
#include <optional>
#include <string_view>

namespace engine {

enum class RenderBackend {
    // No GL at all: every component keeps its state and each camera render
    // appends a RenderRecord. Headless runs and most tests.
    Null,
    // EGL on Mesa (surfaceless platform) into a framebuffer: picture tests, screenshots.
    Offscreen,
    // An SDL2 window with an OpenGL 3.3 core context, vsync on.
    Window,
};

const char* RenderBackendName(RenderBackend backend);
// "null", "offscreen" or "window" (the --render= values); nullopt otherwise.
std::optional<RenderBackend> ParseRenderBackend(std::string_view text);

} // namespace engine
