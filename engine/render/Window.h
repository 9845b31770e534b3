#pragma once
// The SDL2 window of the Window back end. PollEvents pumps SDL's queue (the
// platform phase hook installed by Render::Install calls it): resizes,
// minimise/restore, focus and close become engine events, and every raw
// SDL event goes to SdlEvent for the input layer. A close request raises
// CloseRequested and then asks the frame loop to quit unless QuitOnClose
// is off. On the other back ends there is no window and nothing is raised.
#include "engine/core/Event.h"

union SDL_Event;

namespace engine {

class Window {
public:
    static bool IsOpen();
    static void PollEvents();

    // Size in points and in pixels (they differ on high-DPI displays).
    static int Width();
    static int Height();
    static int DrawableWidth();
    static int DrawableHeight();
    static void SetTitle(const std::string& title);

    static inline bool QuitOnClose = true;

    // Drawable size in pixels after a change.
    static inline Event<int, int> Resized;
    static inline Event<> CloseRequested;
    // True when minimised, false when restored.
    static inline Event<bool> Minimized;
    static inline Event<bool> FocusChanged;
    // Every SDL event, after the window's own handling.
    static inline Event<const SDL_Event*> SdlEvent;
};

} // namespace engine
