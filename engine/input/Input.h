#pragma once
// Touches. Every source (the window's mouse and fingers, tests, a replayed
// journal) queues TouchEvents; the platform phase applies the queue, so a
// touch changes only between frames and reads the same all frame long.
//
// Rules:
//  - Touches are listed oldest first; an ended or canceled touch is listed
//    in its own frame only, and its id is free again from the next frame.
//  - A window finger or the mouse takes the lowest free id >= 0 (the mouse
//    is 0 when free). Injected events name their id themselves.
//  - A touch that began this frame keeps Began even if it moved; its end is
//    held over to the next frame, so every touch shows a Began frame.
//  - With MultiTouchEnabled false only the first finger exists until it
//    lifts: fingers that go down meanwhile are ignored for their whole life,
//    by the touch list and the pointer event system alike.
//  - Focus loss cancels every touch.
// The reads are header-only so any module can look at touches without
// linking the input library.
#include "engine/core/Event.h"
#include "engine/input/Touch.h"

#include <functional>
#include <vector>

union SDL_Event;

namespace engine {

class Input {
public:
    static int TouchCount() { return int(_visible.size()); }
    // Out of range gives a touch with FingerId -1.
    static Touch GetTouch(int index) {
        if (index < 0 || index >= TouchCount()) return Touch{};
        return _visible[size_t(index)];
    }
    static const std::vector<Touch>& Touches() { return _visible; }
    static bool TouchSupported() { return true; }

    // Read at each platform phase.
    static inline bool MultiTouchEnabled = true;

    // Queued for the next platform phase. Ids below 0 are refused; a Began
    // for an id that is down is refused with a warning.
    static void InjectTouch(int id, TouchPhase phase, const Vector2& position);
    // Cancels every touch at the next platform phase (focus loss does this).
    static void CancelAllTouches();

    // Off while a journal replays: window input is dropped.
    static inline bool PlatformInputEnabled = true;
    // Turns one SDL event into queued touches: left mouse button (Ctrl held
    // adds a second finger mirrored about the press point; releasing the
    // button with Ctrl still held leaves that finger down where it is until
    // Ctrl is released, so the first finger can lift alone), fingers, focus
    // loss. SDL's mouse events synthesised from touches are dropped.
    static void HandleSdlEvent(const SDL_Event& event);
    // Window points (top-left origin) to screen pixels. The UI module sets
    // the renderer's letterbox mapping; by default y is flipped on Screen's height.
    static void SetWindowToScreen(std::function<Vector2(const Vector2&)> mapping);

    // Registers the platform-phase hook (applying the queue), the
    // pointer-phase hook (the event system) and the window subscription.
    // Idempotent.
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
    // The platform-phase work on its own.
    static void ProcessPlatform();
    // Drops every touch, queued event and setting (tests).
    static void Reset();

    // Each event as the platform phase applies it, in order (the journal records these).
    static inline Event<const TouchEvent&> Applied;

private:
    static inline std::vector<Touch> _visible;
};

} // namespace engine
