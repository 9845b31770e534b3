#pragma once
// Timed routines on C++20 coroutines.
//
//   Routine Blink(Ref<Renderer> r, int times) {
//       for (int i = 0; i < times; ++i) { co_await Wait::Seconds(0.5); ... }
//   }
//   RoutineHandle h = StartRoutine(Blink(renderer, 3));
//
// A Routine is lazy: nothing runs until Component::StartRoutine, which runs
// the first step synchronously up to the first suspending co_await. The host
// component owns it from then on:
// - it runs while the host lives and its object stays active in hierarchy;
//   disabling the component does not stop it, deactivating the object stops
//   it for good (reactivating does not bring it back);
// - starting one on an inactive object is refused with an error log and
//   yields a handle that is not running;
// - the host's Destroy call stops it at once; a routine that destroys its own
//   host runs on to its next suspension and ends there;
// - StopRoutine / StopAllRoutines destroy the coroutine frame, running the
//   destructors of its locals and parameters (a routine that stops itself ends
//   at its next suspension);
// - an exception escaping it is logged with the host and ends that routine only.
//
// Parameters: the frame keeps copies of by-value parameters. References (and
// string_views, spans, raw pointers to scene objects) in the parameter list
// dangle after the first suspension: pass values or Refs. For the same reason
// a coroutine lambda's captures live in the closure, not the frame; wrap such
// a lambda in Routine::FromLambda, which keeps the closure alive in the frame.
//
// `co_await child` runs the child synchronously on the same host; the parent
// resumes right after the child finishes, in the same phase, and an exception
// escaping the child is rethrown at the co_await. Stopping the parent stops
// the child. Waits are in Wait.h; anything with IsDone/OnComplete can be
// awaited too (CompletionAwaiter.h).
//
// Main thread only. Routines::Install() must have run (the app does it at start-up).
#include "engine/routines/CompletionAwaiter.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Wait.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
template <class A>
concept RoutineAwaiter = requires {
    typename std::remove_cvref_t<A>::IsRoutineAwaiter;
};
template <class T>
concept CompletableSource = !RoutineAwaiter<T> && Completable<std::remove_cvref_t<T>>;
template <class F, class R>
concept Returns = std::is_same_v<std::invoke_result_t<F&>, R>;
} // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept {
            // A child hands control straight back to its parent; a top-level
            // routine returns to whoever resumed it, which then frees it.
            auto next = h.promise().Continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineRecord* Record = nullptr;
        std::coroutine_handle<> Continuation;
        std::exception_ptr Error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { Error = std::current_exception(); }

        // Only the engine's awaitables: a foreign awaiter would park the
        // routine where no phase ever resumes it.
        template <detail::RoutineAwaiter A> A&& await_transform(A&& awaiter) const noexcept {
            return std::forward<A>(awaiter);
        }
        template <detail::CompletableSource T>
        CompletionAwaiter<std::remove_reference_t<T>> await_transform(T&& source) const {
            return CompletionAwaiter<std::remove_reference_t<T>>(source);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // An unstarted or awaited routine dies with its Routine object.
    ~Routine() { Reset(); }

    // False once handed to StartRoutine (or moved from).
    bool Valid() const { return bool(_handle); }

    // Runs fn() as a routine, keeping the callable, and so a lambda's captures,
    // in the frame for as long as the routine runs.
    template <detail::Returns<Routine> F> static Routine FromLambda(F fn);

    // co_await child.
    using IsRoutineAwaiter = void;
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) const noexcept {
        auto& p = _handle.promise();
        p.Record = parent.promise().Record;
        p.Continuation = parent;
        return _handle;
    }
    void await_resume() const {
        if (!_handle) return;
        if (auto error = std::exchange(_handle.promise().Error, nullptr)) std::rethrow_exception(error);
    }

private:
    friend class detail::RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, {}); }
    void Reset() {
        if (_handle) std::exchange(_handle, {}).destroy();
    }
    Handle _handle;
};

template <detail::Returns<Routine> F> Routine Routine::FromLambda(F fn) {
    co_await fn();
}

// A weak, copyable name for one started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // False once it finished, was stopped, threw, or its host was destroyed or
    // deactivated (even before the routine phase has reaped it).
    bool IsRunning() const { return detail::RoutineScheduler::IsRunning(*this); }

private:
    friend class detail::RoutineScheduler;
    RoutineHandle(detail::RoutineRecord* record, uint64_t id) : _record(record), _id(id) {}
    detail::RoutineRecord* _record = nullptr;
    uint64_t _id = 0;
};

} // namespace engine
