#pragma once
// What a Routine can co_await. Except EndOfFrame, Frames(n <= 0) and a
// condition that already holds, no wait resumes in the frame it began.
//   NextFrame(), Frames(n)  the routine phase n frames later; n <= 0 goes on at once
//   Seconds(s)              the first routine phase of a later frame whose scaled
//                           time has moved past the start and reached start + s;
//                           never while the time scale is 0 (not even s = 0)
//   RealSeconds(s)          the same on unscaled time
//   FixedStep()             after the physics and callbacks of a fixed step. Begun
//                           during a fixed step: the first such point still ahead (the
//                           same step from FixedUpdate, the next step when resumed by a
//                           fixed-step wait, so such a loop runs once per step even with
//                           several steps a frame). Begun anywhere else: the first step
//                           of a later frame. None at time scale 0.
//   EndOfFrame()            after this frame's render (the next frame's when begun
//                           in the end-of-frame or destroy phase)
//   Until(p), While(p)      p is tested at once (no suspension when it already holds),
//                           then once per routine phase from the next frame on
// A wait ends early, for good, when the routine is stopped (see Routine.h).
#include "engine/routines/RoutineScheduler.h"

#include <coroutine>
#include <functional>

namespace engine::Wait {

struct FramesAwaiter {
    using IsRoutineAwaiter = void;
    int Count;
    bool await_ready() const noexcept { return Count <= 0; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::RoutineScheduler::WaitFrames(h.promise().Record, h, Count);
    }
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    using IsRoutineAwaiter = void;
    double Duration;
    bool Unscaled;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::RoutineScheduler::WaitSeconds(h.promise().Record, h, Duration, Unscaled);
    }
    void await_resume() const noexcept {}
};

struct FixedStepAwaiter {
    using IsRoutineAwaiter = void;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::RoutineScheduler::WaitFixedStep(h.promise().Record, h);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    using IsRoutineAwaiter = void;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::RoutineScheduler::WaitEndOfFrame(h.promise().Record, h);
    }
    void await_resume() const noexcept {}
};

// Until resumes when the predicate returns true, While when it returns false.
// A throwing predicate ends the routine like any exception escaping it.
struct ConditionAwaiter {
    using IsRoutineAwaiter = void;
    std::function<bool()> Predicate;
    bool ResumeWhen; // true: Until, false: While
    bool await_ready() const;
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        detail::RoutineScheduler::WaitCondition(h.promise().Record, h, &Predicate, ResumeWhen);
    }
    void await_resume() const noexcept {}
};

[[nodiscard]] inline FramesAwaiter NextFrame() {
    return {1};
}
[[nodiscard]] inline FramesAwaiter Frames(int n) {
    return {n};
}
// Negative durations wait like 0; NaN is logged and waits like 0.
[[nodiscard]] SecondsAwaiter Seconds(double seconds);
[[nodiscard]] SecondsAwaiter RealSeconds(double seconds);
[[nodiscard]] inline FixedStepAwaiter FixedStep() {
    return {};
}
[[nodiscard]] inline EndOfFrameAwaiter EndOfFrame() {
    return {};
}
// An empty predicate is logged and does not wait.
[[nodiscard]] inline ConditionAwaiter Until(std::function<bool()> predicate) {
    return {std::move(predicate), true};
}
[[nodiscard]] inline ConditionAwaiter While(std::function<bool()> predicate) {
    return {std::move(predicate), false};
}

} // namespace engine::Wait
