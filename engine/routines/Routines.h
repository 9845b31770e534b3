#pragma once
// Set-up of the routine and invoke machinery. The app calls Install() once at
// start-up, before the first frame; tests call it in SetUp. Hooks survive
// Engine::Reset, so installing once is enough, and installing again is harmless.
#include <cstddef>

namespace engine {

class Routines {
public:
    // Registers the routine phase (invokes, then routine resumptions), the
    // fixed-step waits (after physics: order 100), the end-of-frame waits and
    // the destroy hook. Idempotent.
    static void Install();
    static bool Installed();
    // Stops every routine (frames destroyed now, except one that is running,
    // which ends at its next suspension) and cancels every invoke. Call it
    // before Engine::Reset: Reset frees objects without a destroy, and a
    // routine of a freed host is otherwise only reaped by the next frame.
    static void StopAll();
    // Frames alive: routines started and not yet ended, stopped or reaped.
    static size_t RunningCount();
};

} // namespace engine
