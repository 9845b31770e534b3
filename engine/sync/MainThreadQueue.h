#pragma once
// The one road from worker threads back to the game: workers Post, and the
// frame loop's queue phase runs what was posted, in posting order, on the
// main thread. Nothing game-side ever runs on a worker.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Any thread.
    static void Post(std::function<void()> fn);
    // Main thread, queue phase: runs everything posted before the call; what
    // the run posts waits for the next drain. Returns how many ran.
    static int Drain();
    // Drops what is waiting (quit, test isolation).
    static void Clear();
    static bool Empty();
};

} // namespace engine
