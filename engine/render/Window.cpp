/*
 * Wraps the one SDL window held in the state that Win returns. Size queries and SetTitle work on
 * its handle, giving 0 or doing nothing while there is none. PollEvents drains the SDL queue,
 * turning the events it knows into engine events before passing the raw one on.
 */
#include "engine/render/Window.h"

#include "engine/log/Log.h"
#include "engine/render/detail/ScreenAccess.h"
#include "engine/render/detail/WindowState.h"
#include "engine/time/Engine.h"

#include <SDL.h>

namespace engine {

namespace detail {
// A function-local static is built on first use, so callers do not depend on the initialisation
// order of source files.
WindowState& Win() {
    static WindowState w;
    return w;
}
} // namespace detail

bool Window::IsOpen() {
    return detail::Win().Handle != nullptr;
}

int Window::Width() {
    int w = 0, h = 0;
    if (auto* win = detail::Win().Handle) SDL_GetWindowSize(win, &w, &h);
    return w;
}

int Window::Height() {
    int w = 0, h = 0;
    if (auto* win = detail::Win().Handle) SDL_GetWindowSize(win, &w, &h);
    return h;
}

int Window::DrawableWidth() {
    int w = 0, h = 0;
    if (auto* win = detail::Win().Handle) SDL_GL_GetDrawableSize(win, &w, &h);
    return w;
}

int Window::DrawableHeight() {
    int w = 0, h = 0;
    if (auto* win = detail::Win().Handle) SDL_GL_GetDrawableSize(win, &w, &h);
    return h;
}

void Window::SetTitle(const std::string& title) {
    if (auto* win = detail::Win().Handle) SDL_SetWindowTitle(win, title.c_str());
}

void Window::PollEvents() {
    SDL_Window* win = detail::Win().Handle;
    if (!win) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            CloseRequested.Raise();
            // The flag is read after the event is raised, so a handler run by Raise can still turn
            // it off.
            if (QuitOnClose) Engine::RequestQuit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(win)) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int w = 0, h = 0;
                // The event carries window units, which differ from pixels on high-DPI displays,
                // so the drawable size is asked for.
                SDL_GL_GetDrawableSize(win, &w, &h);
                ScreenAccess::WindowResized(w, h);
                Resized.Raise(w, h);
                break;
            }
            case SDL_WINDOWEVENT_MINIMIZED:
                Minimized.Raise(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                Minimized.Raise(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                FocusChanged.Raise(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                FocusChanged.Raise(false);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                CloseRequested.Raise();
                if (QuitOnClose) Engine::RequestQuit();
                break;
            default:
                break;
            }
        }
        // Raised for other windows' events and unhandled types too. It points to a local that the
        // next poll overwrites, so a listener must copy what it keeps.
        SdlEvent.Raise(&e);
    }
}

} // namespace engine
