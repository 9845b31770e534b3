/*
 * Turns chained calls on a tween id into edits of the scheduler's record for that tween. Nothing
 * is evaluated here: the setters store values, flags and callbacks, and the scheduler uses them
 * when it next advances the record. A value or callback that does not fit the record's Dims, or a
 * time that is negative or not finite, is logged and leaves the record as it was. Replacing the
 * update callback or the completions also raises a version number, so a scheduler in the middle of
 * running the old ones does not put them back.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenScheduler.h"

#include <climits>
#include <cmath>
#include <memory>

namespace engine {
namespace {

using tween_detail::Record;

// Looked up again for each call, since records sit in vectors that grow and are swept; a Record
// pointer must not be kept between calls.
Record* Find(uint64_t id) {
    return tween_detail::Scheduler::Instance().Find(id);
}

// NaN fails the comparison and infinity fails isfinite, so neither reaches the scheduler's time
// sums.
bool FiniteNonNegative(float s) {
    return s >= 0.0f && std::isfinite(s);
}

void Mismatch(const char* setter, const char* kind) {
    Log::Warning("{0}: a {1} does not fit this tween's value; ignored", setter, kind);
}

// The version goes up even when fn is empty, so a callback that clears itself while running stays
// cleared.
void SetUpdate(Record& r, std::function<void(const float*, float)> fn) {
    r.OnUpdate = std::move(fn);
    ++r.UpdateVersion;
}

} // namespace

bool TweenHandle::IsTweening() const {
    return Find(_id) != nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Record* r = Find(_id)) {
        r->EaseKind = ease;
        // A curve takes precedence over EaseKind when the scheduler eases, so a leftover one would
        // hide the new ease.
        r->Curve.reset();
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
    if (Record* r = Find(_id)) r->Curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (!FiniteNonNegative(seconds)) {
        Log::Warning("SetDelay: {0} is not a finite number of seconds >= 0; ignored", seconds);
        return *this;
    }
    // The delay is compared with the total time waited, so a change during the wait counts time
    // already spent: after 1 s of waiting, SetDelay(0.5) lets the tween start at its next advance,
    // 0.5 s into its first leg.
    if (!r->Started) r->Delay = seconds;
    return *this;
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) const {
    if (Record* r = Find(_id)) r->IgnoreTimeScale = ignore;
    return *this;
}

TweenHandle TweenHandle::SetLoopPingPong(int n) const {
    if (Record* r = Find(_id)) {
        // A count of 3 gives 6 legs. The upper bound keeps 2 * n within int, and 0 legs means
        // endless.
        r->PingPong = true;
        // Counts past INT_MAX / 2 round trips are endless for any game.
        r->Legs = n <= 0 || n > INT_MAX / 2 ? 0 : 2 * n;
    }
    return *this;
}

// Shares Legs with SetLoopPingPong, so the later call wins. The current leg number is kept: a
// count already reached ends the tween when the running leg ends.
TweenHandle TweenHandle::SetRepeat(int n) const {
    if (Record* r = Find(_id)) {
        r->PingPong = false;
        r->Legs = n <= 0 ? 0 : n;
    }
    return *this;
}

TweenHandle TweenHandle::SetOnCompleteOnRepeat(bool perLeg) const {
    if (Record* r = Find(_id)) r->CompleteOnRepeat = perLeg;
    return *this;
}

// Has no mismatch case: whatever the Dims, a float callback gets either the value or the eased
// fraction.
TweenHandle TweenHandle::OnUpdateFloat(std::function<void(float)> fn) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (!fn)
        SetUpdate(*r, nullptr);
    else if (r->Dims == 1)
        SetUpdate(*r, [fn = std::move(fn)](const float* v, float) { fn(v[0]); });
    else
        SetUpdate(*r, [fn = std::move(fn)](const float*, float eased) { fn(eased); });
    return *this;
}

// On a three-number tween the callback sees x and y, and z is dropped.
TweenHandle TweenHandle::OnUpdateVector2(std::function<void(const Vector2&)> fn) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (!fn)
        SetUpdate(*r, nullptr);
    else if (r->Dims == 2 || r->Dims == 3)
        SetUpdate(*r, [fn = std::move(fn)](const float* v, float) { fn(Vector2{v[0], v[1]}); });
    else
        Mismatch("SetOnUpdate", "Vector2 callback");
    return *this;
}

TweenHandle TweenHandle::OnUpdateVector3(std::function<void(const Vector3&)> fn) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (!fn)
        SetUpdate(*r, nullptr);
    else if (r->Dims == 3)
        SetUpdate(*r, [fn = std::move(fn)](const float* v, float) { fn(Vector3{v[0], v[1], v[2]}); });
    else if (r->Dims == 2)
        SetUpdate(*r, [fn = std::move(fn)](const float* v, float) { fn(Vector3{v[0], v[1], 0.0f}); });
    else
        Mismatch("SetOnUpdate", "Vector3 callback");
    return *this;
}

TweenHandle TweenHandle::OnUpdateColor(std::function<void(const Color&)> fn) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (!fn)
        SetUpdate(*r, nullptr);
    else if (r->Dims == 4)
        SetUpdate(*r, [fn = std::move(fn)](const float* v, float) { fn(Color{v[0], v[1], v[2], v[3]}); });
    else
        Mismatch("SetOnUpdate", "Color callback");
    return *this;
}

// An empty fn just clears the list. The version change stops a completion list that is running now
// from being restored over this one.
TweenHandle TweenHandle::SetOnComplete(std::function<void()> fn) const {
    if (Record* r = Find(_id)) {
        r->Completions.clear();
        if (fn) r->Completions.push_back(std::move(fn));
        ++r->CompletionsVersion;
    }
    return *this;
}

// Leaves the version alone on purpose: a completion added from inside a running one is then
// appended to the restored list instead of replacing it.
TweenHandle TweenHandle::AddOnComplete(std::function<void()> fn) const {
    if (Record* r = Find(_id); r && fn) r->Completions.push_back(std::move(fn));
    return *this;
}

TweenHandle TweenHandle::SetFrom(float from) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (r->Dims != 1) {
        Mismatch("SetFrom", "float");
        return *this;
    }
    r->From[0] = from;
    // Tells the scheduler not to read the start value from the target. On a tween already running,
    // the new start value takes effect at the next advance.
    r->FromSet = true;
    return *this;
}

TweenHandle TweenHandle::SetFrom(const Vector2& from) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (r->Dims != 2 && r->Dims != 3) {
        Mismatch("SetFrom", "Vector2");
        return *this;
    }
    r->From[0] = from.x;
    r->From[1] = from.y;
    // A three-number tween given a Vector2 starts from z = 0, not from the target's own z.
    r->From[2] = 0.0f;
    r->FromSet = true;
    return *this;
}

TweenHandle TweenHandle::SetFrom(const Vector3& from) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (r->Dims != 2 && r->Dims != 3) {
        Mismatch("SetFrom", "Vector3");
        return *this;
    }
    r->From[0] = from.x;
    r->From[1] = from.y;
    r->From[2] = r->Dims == 3 ? from.z : 0.0f;
    r->FromSet = true;
    return *this;
}

TweenHandle TweenHandle::SetFrom(const Color& from) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (r->Dims != 4) {
        Mismatch("SetFrom", "Color");
        return *this;
    }
    r->From[0] = from.r;
    r->From[1] = from.g;
    r->From[2] = from.b;
    r->From[3] = from.a;
    r->FromSet = true;
    return *this;
}

TweenHandle TweenHandle::SetTime(float duration) const {
    Record* r = Find(_id);
    if (!r) return *this;
    if (!FiniteNonNegative(duration)) {
        Log::Warning("SetTime: {0} is not a finite number of seconds >= 0; ignored", duration);
        return *this;
    }
    // Zero is allowed: the leg then ends at the next advance, before any division by the duration.
    r->Duration = duration;
    return *this;
}

TweenHandle TweenHandle::Pause() const {
    // A paused record is not advanced at all, so its delay stands still as well as its elapsed
    // time.
    if (Record* r = Find(_id)) r->Paused = true;
    return *this;
}

TweenHandle TweenHandle::Resume() const {
    if (Record* r = Find(_id)) r->Paused = false;
    return *this;
}

} // namespace engine
