#pragma once
#include "engine/net/AsyncState.h"
#include "engine/net/HttpResult.h"

#include <functional>
#include <memory>

namespace engine {

// A cheap shared handle to one GET made by Http::Get. Copies see the same
// request. The request runs to its end whether or not any handle is kept.
// Main thread only.
class HttpRequest {
public:
    using Callback = std::function<void(const HttpResult&)>;

    // An empty handle: never done, and OnComplete/Cancel do nothing.
    HttpRequest() = default;

    bool Valid() const { return _state != nullptr; }
    // Turns true in the queue phase that delivers the result, just before
    // the callbacks run; never inside Get.
    bool IsDone() const;
    // The delivered result; an empty HttpResult until IsDone.
    const HttpResult& Result() const;
    // Callbacks run on the main thread, from MainThreadQueue::Drain, in the
    // order they were added. Added after the result came, a callback runs at
    // the next drain, never inline.
    void OnComplete(Callback fn) const;
    // Drops a pending request: no callback ever runs for it, even when its
    // answer is already on the way. Does nothing once the request is done.
    void Cancel() const;
    bool IsCancelled() const;

private:
    friend class Http;
    using State = detail::AsyncState<HttpResult>;
    explicit HttpRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

} // namespace engine
