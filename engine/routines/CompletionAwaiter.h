#pragma once
// Lets a Routine co_await anything that completes later and says so through
// `bool IsDone() const` and `OnComplete(std::function<void(const R&)>)` (an
// HTTP request, a file read). The routine resumes inside the completion
// callback, i.e. in the queue phase that delivers the result, and the co_await
// yields a copy of the result. When the thing is done already and offers
// `Result()`, there is no suspension at all. A thing that never completes (a
// cancelled request) keeps the routine parked until it is stopped.
#include "engine/routines/RoutineScheduler.h"

#include <concepts>
#include <coroutine>
#include <functional>
#include <optional>
#include <type_traits>

namespace engine {

namespace detail {

template <class M> struct CompletionResultOf {};
template <class C, class R> struct CompletionResultOf<void (C::*)(std::function<void(const R&)>) const> {
    using Type = R;
};
template <class C, class R> struct CompletionResultOf<void (C::*)(std::function<void(const R&)>)> {
    using Type = R;
};
template <class C, class R>
struct CompletionResultOf<void (C::*)(const std::function<void(const R&)>&) const> {
    using Type = R;
};
template <class C, class R> struct CompletionResultOf<void (C::*)(const std::function<void(const R&)>&)> {
    using Type = R;
};

} // namespace detail

template <class T>
concept Completable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
    typename detail::CompletionResultOf<decltype(&T::OnComplete)>::Type;
};

template <Completable T>
using CompletionResult = typename detail::CompletionResultOf<decltype(&T::OnComplete)>::Type;

// Lives in the routine's frame for the whole suspension; the source is borrowed
// (a temporary in the co_await expression lives as long).
template <class Source> class CompletionAwaiter {
    using T = std::remove_const_t<Source>;
    using R = CompletionResult<T>;
    static constexpr bool HasResult = requires(const T& t) { R(t.Result()); };

public:
    using IsRoutineAwaiter = void;
    explicit CompletionAwaiter(Source& source) : _source(source) {}

    bool await_ready() const {
        if constexpr (HasResult)
            return bool(_source.IsDone());
        else
            return false;
    }

    template <class P> bool await_suspend(std::coroutine_handle<P> h) {
        detail::WaitTicket ticket = detail::RoutineScheduler::WaitExternal(h.promise().Record, h);
        _subscribing = true;
        // `this` is touched only while the ticket holds, i.e. while the frame
        // that owns this awaiter is alive and parked right here.
        _source.OnComplete([this, ticket](const R& result) {
            if (!detail::RoutineScheduler::IsWaiting(ticket)) return;
            _result.emplace(result);
            if (!_subscribing) detail::RoutineScheduler::Resume(ticket);
        });
        _subscribing = false;
        if (_result) {
            detail::RoutineScheduler::CancelWait(ticket);
            return false;
        }
        return true;
    }

    R await_resume() {
        if (_result) return std::move(*_result);
        if constexpr (HasResult)
            return R(_source.Result());
        else
            return R{};
    }

private:
    Source& _source;
    std::optional<R> _result;
    bool _subscribing = false;
};

} // namespace engine
