/*
 * Collects functions in one mutex-guarded list, which Drain takes over whole and runs.
 */
#include "engine/sync/MainThreadQueue.h"

#include "engine/log/Log.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
} // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(g_mutex);
    g_pending.push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Tasks run after the lock is released; a task that calls Post would otherwise deadlock on
        // g_mutex.
        batch.swap(g_pending);
    }
    for (auto& fn : batch) {
        // A throwing task is logged and the rest still run; it counts in the result too.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("main-thread task threw: {0}", e.what());
        } catch (...) {
            Log::Error("main-thread task threw");
        }
    }
    return static_cast<int>(batch.size());
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(g_mutex);
    g_pending.clear();
}

bool MainThreadQueue::Empty() {
    std::lock_guard lock(g_mutex);
    return g_pending.empty();
}

} // namespace engine
