/*
 * Commits batches on a separate thread fed through a mutex-guarded queue. Submit appends and wakes
 * Run, which takes the whole queue, merges it into the work still uncommitted and commits with the
 * lock released. WaitIdle compares the counts of submitted and tried batches, and Stop uses it to
 * choose between joining and detaching.
 */
#include "engine/store/StoreWriter.h"

#include "engine/log/Log.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// Owned jointly by the StoreWriter and its thread, so a detached thread can still use it after the
// StoreWriter is gone.
struct StoreWriter::Shared {
    std::shared_ptr<StoreBackend> Backend;
    std::mutex Mutex;
    std::condition_variable Work;
    std::condition_variable Idle;
    std::vector<StoreBatch> Queue;
    std::uint64_t Submitted = 0;
    std::uint64_t Tried = 0;
    bool Quit = false;
    // Atomic so that it can be read without taking the mutex.
    std::atomic<bool> Failing{false};
};

StoreWriter::StoreWriter(std::shared_ptr<StoreBackend> backend) : _shared(std::make_shared<Shared>()) {
    _shared->Backend = std::move(backend);
    _thread = std::thread(&StoreWriter::Run, _shared);
}

StoreWriter::~StoreWriter() {
    if (_thread.joinable()) Stop(std::chrono::seconds(2));
}

void StoreWriter::Submit(StoreBatch batch) {
    {
        std::lock_guard lock(_shared->Mutex);
        _shared->Queue.push_back(std::move(batch));
        ++_shared->Submitted;
    }
    _shared->Work.notify_one();
}

bool StoreWriter::WaitIdle(std::chrono::milliseconds wait) {
    std::unique_lock lock(_shared->Mutex);
    // Fixed on entry: with 5 submitted and 3 tried it waits for Tried to reach 5, whatever is
    // submitted later.
    const std::uint64_t target = _shared->Submitted;
    return _shared->Idle.wait_for(lock, wait, [&] { return _shared->Tried >= target; });
}

bool StoreWriter::Failing() const {
    return _shared->Failing.load(std::memory_order_acquire);
}

bool StoreWriter::Stop(std::chrono::milliseconds wait) {
    if (!_thread.joinable()) return true;
    bool drained = WaitIdle(wait);
    {
        std::lock_guard lock(_shared->Mutex);
        // Set under the mutex, so it cannot fall between Run's check and its sleep, where the
        // wake-up would be lost.
        _shared->Quit = true;
    }
    _shared->Work.notify_one();
    if (drained) {
        _thread.join();
    } else {
        Log::Warning("store: the writer did not finish within {0} ms; it goes on alone and the last "
                     "changes may be lost",
                     wait.count());
        // A join here could block for as long as the commit does.
        _thread.detach();
    }
    return drained;
}

void StoreWriter::Run(std::shared_ptr<Shared> shared) {
    StoreBatch work; // everything not yet committed, the failed part included
    int failures = 0;
    std::vector<StoreBatch> taken;
    for (;;) {
        std::uint64_t upTo;
        {
            std::unique_lock lock(shared->Mutex);
            shared->Work.wait(lock, [&] { return !shared->Queue.empty() || shared->Quit; });
            // An empty queue here means Quit; batches still queued at Quit are committed first.
            if (shared->Queue.empty()) break;
            taken.swap(shared->Queue);
            upTo = shared->Submitted;
        }
        // Work kept from a failed commit makes even an empty new batch trigger a retry.
        MergeBatches(work, taken);
        taken.clear();

        if (!work.Empty()) {
            if (auto error = shared->Backend->Commit(work)) {
                // Once per run of failures: a full disk must not fill the log one frame at a time.
                if (failures++ == 0)
                    Log::Error("store: could not write {0} changes ({1}); they stay in memory and are "
                               "retried with the next commit",
                               work.Changes.size(), *error);
                shared->Failing.store(true, std::memory_order_release);
            } else {
                if (failures > 0) Log::Info("store: writing again after {0} failed commits", failures);
                failures = 0;
                work = StoreBatch{};
                shared->Failing.store(false, std::memory_order_release);
            }
        }
        {
            std::lock_guard lock(shared->Mutex);
            // Failed commits count as tried, or WaitIdle would run to its timeout on a full disk.
            // Failing is stored earlier, so a waiter then sees this commit's result.
            shared->Tried = upTo;
        }
        shared->Idle.notify_all();
    }
    if (failures > 0) Log::Error("store: {0} changes were never written and are lost", work.Changes.size());
    // Closes the database here, on the thread that used it.
    shared->Backend.reset();
}

} // namespace engine
