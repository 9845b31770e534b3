#pragma once
// The writer thread: takes batches from the main thread and commits them to a
// back end. Submit never waits for a commit, so a slow or stuck disk cannot
// hold up a frame. Batches that pile up while a commit runs are folded into the
// next one; a failed commit is kept and retried with the next batch.
#include "engine/store/StoreBackend.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace engine {

class StoreWriter {
public:
    explicit StoreWriter(std::shared_ptr<StoreBackend> backend);
    // Stops as Stop(2 s) would.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void Submit(StoreBatch batch);
    // True once every batch submitted before the call has been tried.
    bool WaitIdle(std::chrono::milliseconds wait);
    // The last commit failed and its changes wait for a retry.
    bool Failing() const;
    // Waits up to `wait` for the queue to drain, then lets the thread end and
    // closes the back end. A writer still busy then is left to finish on its
    // own (it owns what it needs); returns false in that case.
    bool Stop(std::chrono::milliseconds wait);

private:
    struct Shared;
    static void Run(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> _shared;
    std::thread _thread;
};

} // namespace engine
