#pragma once
// Shared insides of the net handles (HttpRequest, FileRead): one result that a
// worker produces and the main thread receives. Everything here except
// Cancelled is touched on the main thread only; the worker's result travels
// inside the MainThreadQueue task, so no lock guards the fields.
#include "engine/log/Log.h"
#include "engine/sync/MainThreadQueue.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::detail {

template <class R> struct AsyncState : std::enable_shared_from_this<AsyncState<R>> {
    using Callback = std::function<void(const R&)>;

    // Read by workers to drop work early; set on the main thread.
    std::atomic<bool> Cancelled{false};
    bool Done = false;
    R Result{};
    std::vector<Callback> Callbacks;

    // Main thread, queue phase. Returns false when the result was dropped.
    bool Deliver(R result) {
        if (Cancelled.load() || Done) return false;
        Result = std::move(result);
        Done = true;
        auto callbacks = std::move(Callbacks);
        Callbacks.clear();
        for (auto& cb : callbacks)
            Run(cb);
        return true;
    }

    // Never calls inline: a late subscriber hears at the next drain, so code
    // after OnComplete always runs before the callback does.
    void Subscribe(Callback cb) {
        if (!cb || Cancelled.load()) return;
        if (!Done) {
            Callbacks.push_back(std::move(cb));
            return;
        }
        MainThreadQueue::Post([self = this->shared_from_this(), cb = std::move(cb)] {
            if (!self->Cancelled.load()) self->Run(cb);
        });
    }

    // True when this call turned a pending handle into a cancelled one.
    bool Cancel() {
        if (Done || Cancelled.exchange(true)) return false;
        Callbacks.clear();
        return true;
    }

private:
    // One throwing callback must not cost the others their result.
    void Run(const Callback& cb) {
        try {
            cb(Result);
        } catch (const std::exception& e) {
            Log::Error("completion callback threw: {0}", e.what());
        } catch (...) {
            Log::Error("completion callback threw");
        }
    }
};

} // namespace engine::detail
