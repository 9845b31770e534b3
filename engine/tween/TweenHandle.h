#pragma once
// What every Tween:: call returns: the tween's id, with setters that chain.
// A handle is only an id, so it may be kept, copied and used after the tween
// has ended: then every setter does nothing. A refused tween (its host was
// missing or being destroyed) gets the empty handle, id 0.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

namespace tween_detail {
// The parameter type of a one-argument callable, so SetOnUpdate can tell a
// Vector2 callback from a Vector3 one (they convert into each other).
template <class F> struct CallArg : CallArg<decltype(&F::operator())> {};
template <class R, class A> struct CallArg<R(A)> { using Type = std::remove_cvref_t<A>; };
template <class R, class A> struct CallArg<R (*)(A)> { using Type = std::remove_cvref_t<A>; };
template <class C, class R, class A> struct CallArg<R (C::*)(A)> { using Type = std::remove_cvref_t<A>; };
template <class C, class R, class A> struct CallArg<R (C::*)(A) const> {
    using Type = std::remove_cvref_t<A>;
};
template <class C, class R, class A> struct CallArg<R (C::*)(A) noexcept> {
    using Type = std::remove_cvref_t<A>;
};
template <class C, class R, class A> struct CallArg<R (C::*)(A) const noexcept> {
    using Type = std::remove_cvref_t<A>;
};
template <class> inline constexpr bool AlwaysFalse = false;
} // namespace tween_detail

class TweenHandle {
public:
    constexpr TweenHandle() = default;
    constexpr explicit TweenHandle(uint64_t id) : _id(id) {}

    // Unique for the process lifetime, never reused; 0 for the empty handle.
    uint64_t Id() const { return _id; }
    // Still scheduled: running, waiting out its delay, or paused.
    bool IsTweening() const;

    TweenHandle SetEase(Ease ease) const;
    // The curve maps the time fraction [0, 1] to the fraction of the way; it is copied.
    TweenHandle SetEase(const AnimationCurve& curve) const;
    // Seconds before the tween starts (and reads its from-value). Only before it starts.
    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetIgnoreTimeScale(bool ignore = true) const;
    // n round trips (2n legs, out and back); n <= 0 runs for ever.
    TweenHandle SetLoopPingPong(int n) const;
    // n legs, each from the start value; n <= 0 runs for ever.
    TweenHandle SetRepeat(int n) const;
    // Completions at the end of every leg instead of once at the very end.
    TweenHandle SetOnCompleteOnRepeat(bool perLeg) const;

    // Called each advance after the value is applied. The callback takes one of
    // float, Vector2, Vector3 or Color (by value or const reference):
    //  - a float callback gets the value of a one-number tween (MoveX, Alpha,
    //    a float Value, RotateAround's angle), and the eased fraction otherwise;
    //  - a Vector2 or Vector3 callback gets the value of a Vector2 or Vector3
    //    tween (Euler angles for rotations, unwrapped);
    //  - a Color callback gets the value of a Color tween.
    // Any other pairing logs a warning and changes nothing. On a Value tween this
    // replaces the callback given at creation.
    template <class F> TweenHandle SetOnUpdate(F&& fn) const {
        using A = typename tween_detail::CallArg<std::remove_cvref_t<F>>::Type;
        if constexpr (std::is_same_v<A, float>)
            return OnUpdateFloat(std::function<void(float)>(std::forward<F>(fn)));
        else if constexpr (std::is_same_v<A, Vector2>)
            return OnUpdateVector2(std::function<void(const Vector2&)>(std::forward<F>(fn)));
        else if constexpr (std::is_same_v<A, Vector3>)
            return OnUpdateVector3(std::function<void(const Vector3&)>(std::forward<F>(fn)));
        else if constexpr (std::is_same_v<A, Color>)
            return OnUpdateColor(std::function<void(const Color&)>(std::forward<F>(fn)));
        else
            static_assert(tween_detail::AlwaysFalse<F>,
                          "SetOnUpdate takes a callback of float, Vector2, Vector3 or Color");
    }

    // Replaces every completion (a DelayedCall's own call included).
    TweenHandle SetOnComplete(std::function<void()> fn) const;
    // Appends a completion; completions run in the order added.
    TweenHandle AddOnComplete(std::function<void()> fn) const;

    // The start value, instead of reading the target when the tween starts. The
    // kind must match the tween's (Vector2 and Vector3 convert into each other);
    // otherwise a warning and no change.
    TweenHandle SetFrom(float from) const;
    TweenHandle SetFrom(const Vector2& from) const;
    TweenHandle SetFrom(const Vector3& from) const;
    TweenHandle SetFrom(const Color& from) const;

    // A new duration; the elapsed time is kept, so a tween already past it
    // completes at its next advance.
    TweenHandle SetTime(float duration) const;
    TweenHandle Pause() const;
    TweenHandle Resume() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    TweenHandle OnUpdateFloat(std::function<void(float)> fn) const;
    TweenHandle OnUpdateVector2(std::function<void(const Vector2&)> fn) const;
    TweenHandle OnUpdateVector3(std::function<void(const Vector3&)> fn) const;
    TweenHandle OnUpdateColor(std::function<void(const Color&)> fn) const;

    uint64_t _id = 0;
};

} // namespace engine
