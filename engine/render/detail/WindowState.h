#pragma once
// The one SDL window, shared by Window (events) and the GL surface.
struct SDL_Window;

namespace engine::detail {

struct WindowState {
    SDL_Window* Handle = nullptr;
    void* Context = nullptr;
};

WindowState& Win();

} // namespace engine::detail
