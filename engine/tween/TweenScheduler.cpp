/*
 * Owns the tween records and moves them forward once per Step. New records wait in _pending, join
 * _active when the next step begins, and then go through Advance, which waits out the delay, lets
 * Begin capture the start state, and hands a value to Emit or a finished leg to EndLeg. Callbacks
 * may create, change or cancel tweens at almost any point, so ending a tween only marks its record
 * dead, and the sweep at the end of a step removes it. The _byHost index and _count cover live
 * records only and must change together with the Dead flag.
 */
#include "engine/tween/TweenScheduler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>

namespace engine::tween_detail {
namespace {

// Key 0 is checked first because a persistent host has no object to name, which must not be
// mistaken for a host that is gone.
std::string HostName(const Record& r) {
    if (r.HostKey == 0) return "persistent host";
    Object* o = r.Host.Get();
    return o ? o->DebugName() : "destroyed host";
}

void LogThrow(const Record& r, const char* callback, const char* what) {
    Log::Error(LogContext{HostName(r)}, "tween {0} threw: {1}", callback, what);
}

float EaseAt(const Record& r, float t) {
    return r.Curve ? r.Curve->Evaluate(t) : EvaluateEase(r.EaseKind, t);
}

Vector3 V3(const float* v) {
    return {v[0], v[1], v[2]};
}
void Put(float* dst, const Vector3& v) {
    dst[0] = v.x;
    dst[1] = v.y;
    dst[2] = v.z;
}
void Put(float* dst, const Quaternion& q) {
    dst[0] = q.x;
    dst[1] = q.y;
    dst[2] = q.z;
    dst[3] = q.w;
}

} // namespace

// Built on first use, so it does not depend on the order in which other static objects are
// initialized.
Scheduler& Scheduler::Instance() {
    static Scheduler s;
    return s;
}

// Ids only grow, so appending keeps the list sorted for Search. Host key 0 is left out of the
// index, so lookups by host never return persistent tweens.
Record* Scheduler::Create(Target kind, uint8_t dims, float duration, Ref<Object> host, uint64_t hostKey) {
    Record& r = _pending.emplace_back();
    r.Id = _nextId++;
    r.Kind = kind;
    r.Dims = dims;
    r.Duration = duration;
    r.Host = host;
    r.HostKey = hostKey;
    if (hostKey) _byHost[hostKey].push_back(r.Id);
    ++_count;
    return &r;
}

// Binary search, valid only while the list is sorted by id. It also returns dead records; Find
// filters those out.
Record* Scheduler::Search(std::vector<Record>& list, uint64_t id) {
    auto it =
        std::lower_bound(list.begin(), list.end(), id, [](const Record& r, uint64_t v) { return r.Id < v; });
    return it != list.end() && it->Id == id ? &*it : nullptr;
}

// A dead record counts as gone from the moment it is marked, even though it may stay in its list
// until a sweep.
Record* Scheduler::Find(uint64_t id) {
    if (id == 0) return nullptr;
    Record* r = Search(_active, id);
    if (!r) r = Search(_pending, id);
    return r && !r->Dead ? r : nullptr;
}

void Scheduler::Step() {
    // A nested step would append to _active and sweep it while the outer loop still holds a
    // reference into it.
    if (_stepping) {
        Log::Error("the tween phase was entered again from inside itself; ignored");
        return;
    }
    _stepping = true;
    // Clears the flag on each way out of the function, an exception included; otherwise later
    // steps would be refused.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_stepping};

    if (!_pending.empty()) {
        // Pending ids are newer than those in _active, so appending keeps _active sorted. Tweens
        // cancelled before their first step are dropped here.
        for (Record& r : _pending)
            if (!r.Dead) _active.push_back(std::move(r));
        _pending.clear();
    }

    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // Tweens made from here on go to _pending, so _active neither grows nor
    // moves while callbacks run, and references into it stay good.
    const size_t n = _active.size();
    bool anyDead = false;
    for (size_t i = 0; i < n; ++i) {
        Record& r = _active[i];
        if (!r.Dead) {
            // A host freed without a Destroy call (a world reset) ends its tweens too.
            Object* host = r.HostKey ? r.Host.Get() : nullptr;
            // The host is gone, so the tween ends without a last value, update or completion.
            if (r.HostKey && !host)
                Kill(r);
            else if (!r.Paused)
                Advance(r, r.IgnoreTimeScale ? unscaled : scaled, host);
        }
        // Also catches records that callbacks killed before their turn. One killed after its turn
        // may stay until a later step, hidden by Find.
        anyDead |= r.Dead;
    }
    if (anyDead) std::erase_if(_active, [](const Record& r) { return r.Dead; });
}

void Scheduler::Advance(Record& r, double dt, Object* host) {
    if (!r.Started) {
        r.Waited += dt;
        if (r.Waited < r.Delay) return;
        // The time beyond the delay goes into the first leg. With a delay of 0.5, 0.4 already
        // waited and a step of 0.2, Waited becomes 0.6 and the leg starts 0.1 s in.
        dt = r.Waited - r.Delay;
        r.Started = true;
        Begin(r, host);
        // Begin ends the tween if its getter throws, and the getter may also cancel it.
        if (r.Dead) return;
    }
    r.Elapsed += dt;
    // Tested before the division below, so a zero duration never divides by zero.
    if (r.Elapsed >= r.Duration) {
        EndLeg(r, host);
        return;
    }
    float t = float(r.Elapsed / r.Duration);
    // Odd legs run backward by mirroring time before easing: a quarter into the way back, t is
    // 0.75, so the return retraces the way out.
    if (r.PingPong && (r.Leg & 1)) t = 1.0f - t;
    Emit(r, EaseAt(r, t), host);
}

// Captures the start state when the delay is over rather than at creation, so changes made to the
// target in the meantime count.
void Scheduler::Begin(Record& r, Object* host) {
    switch (r.Kind) {
    case Target::Call:
    case Target::Value:
        return;
    case Target::Property:
        if (!r.FromSet && r.Read) {
            try {
                r.Read(r.From);
            } catch (const std::exception& e) {
                Fail(r, "getter", e.what());
            } catch (...) {
                Fail(r, "getter", "unknown exception");
            }
        }
        return;
    default:
        break;
    }
    // Transform targets: the host is the object whose transform moves.
    Transform* t = static_cast<GameObject*>(host)->GetTransform();
    Vector3 v;
    switch (r.Kind) {
    case Target::Position:
        v = t->Position();
        break;
    case Target::LocalPosition:
        v = t->LocalPosition();
        break;
    case Target::Scale:
        v = t->LocalScale();
        break;
    case Target::Euler:
    case Target::LocalEuler:
        v = r.Kind == Target::Euler ? t->EulerAngles() : t->LocalEulerAngles();
        // Stored even when SetFrom gave the start, because Apply takes the untouched axes of a
        // one-axis turn from Base.
        Put(r.Base, v);
        break;
    case Target::Around:
    case Target::AroundLocal:
        Put(r.Base, r.Kind == Target::Around ? t->Rotation() : t->LocalRotation());
        return; // the angle starts at 0 unless SetFrom said otherwise
    default:
        return;
    }
    if (r.FromSet) return;
    if (r.Axis < 0)
        Put(r.From, v);
    else
        r.From[0] = v[r.Axis];
}

// Emits the exact end of the leg first, so the target lands on it however far the step overshot.
// Then it either finishes the tween or prepares the next leg.
void Scheduler::EndLeg(Record& r, Object* host) {
    // A round trip has legs 0 and 1: leg 0 ends at fraction 1, leg 1 back at fraction 0.
    const bool backward = r.PingPong && (r.Leg & 1);
    Emit(r, EaseAt(r, backward ? 0.0f : 1.0f), host);
    // The setter or the update callback may have ended the tween, in which case no completion may
    // run from here.
    if (r.Dead) return;
    const uint64_t id = r.Id;
    // Leg counts from 0, so with Legs = 3 the last leg is 2, where 2 + 1 >= 3.
    if (r.Legs > 0 && r.Leg + 1 >= r.Legs) {
        auto list = std::move(r.Completions);
        r.Completions.clear();
        // Dead before the completions run: inside them the handle no longer reports tweening, and
        // a Cancel of this id finds nothing, so they cannot run twice.
        Kill(r);
        RunCompletions(id, std::move(list), false);
        return;
    }
    // The next leg is set up before the completions, so one that changes the
    // tween (SetTime, SetRepeat) acts on the leg to come. Overshoot is dropped.
    ++r.Leg;
    if (r.Legs == 0) r.Leg &= 1; // endless: only the direction matters
    r.Elapsed = 0;
    if (r.CompleteOnRepeat && !r.Completions.empty()) {
        auto list = std::move(r.Completions);
        r.Completions.clear();
        RunCompletions(id, std::move(list), true);
    }
}

// Blends each number, writes the target, then calls the update callback, which therefore sees the
// target already moved. From 2 to 10 at 0.25 gives 2 * 0.75 + 10 * 0.25 = 4. The fraction is not
// clamped, so an ease may go past either end.
void Scheduler::Emit(Record& r, float eased, Object* host) {
    float v[4];
    for (int k = 0; k < r.Dims; ++k)
        v[k] = r.From[k] * (1.0f - eased) + r.To[k] * eased;
    Apply(r, v, host);
    if (r.Dead || !r.OnUpdate) return;
    // Moved out while it runs: the callback may replace itself or cancel the tween.
    auto fn = std::move(r.OnUpdate);
    r.OnUpdate = nullptr;
    const uint32_t version = r.UpdateVersion;
    try {
        fn(v, eased);
    } catch (const std::exception& e) {
        // A throwing update callback is only logged and the tween goes on, unlike a throwing
        // getter or setter, which ends it.
        LogThrow(r, "update", e.what());
    } catch (...) {
        LogThrow(r, "update", "unknown exception");
    }
    // An unchanged version means nobody called a SetOnUpdate during the call, so the callback goes
    // back for the next advance.
    if (r.UpdateVersion == version) r.OnUpdate = std::move(fn);
}

void Scheduler::Apply(Record& r, const float* v, Object* host) {
    switch (r.Kind) {
    case Target::Call:
    case Target::Value:
        return;
    case Target::Property:
        try {
            if (r.Write) r.Write(v);
        } catch (const std::exception& e) {
            Fail(r, "setter", e.what());
        } catch (...) {
            Fail(r, "setter", "unknown exception");
        }
        return;
    default:
        break;
    }
    Transform* t = static_cast<GameObject*>(host)->GetTransform();
    switch (r.Kind) {
    case Target::Position:
        if (r.Axis < 0)
            t->SetPosition(V3(v));
        else {
            // Reads the current position each time and replaces one component, so other code or
            // another tween can move the remaining axes meanwhile.
            Vector3 p = t->Position();
            p[r.Axis] = v[0];
            t->SetPosition(p);
        }
        break;
    case Target::LocalPosition:
        if (r.Axis < 0)
            t->SetLocalPosition(V3(v));
        else {
            Vector3 p = t->LocalPosition();
            p[r.Axis] = v[0];
            t->SetLocalPosition(p);
        }
        break;
    case Target::Scale:
        if (r.Axis < 0)
            t->SetLocalScale(V3(v));
        else {
            Vector3 s = t->LocalScale();
            s[r.Axis] = v[0];
            t->SetLocalScale(s);
        }
        break;
    case Target::Euler:
    case Target::LocalEuler: {
        // From the start triple, not a fresh read-back: the read-back folds x
        // past 90 degrees into other angles, which would undo the turn.
        Vector3 e = r.Axis < 0 ? V3(v) : V3(r.Base);
        // The other two angles are held at their start values for the whole tween, unlike the
        // position and scale cases, which reread them.
        if (r.Axis >= 0) e[r.Axis] = v[0];
        if (r.Kind == Target::Euler)
            t->SetEulerAngles(e);
        else
            t->SetLocalEulerAngles(e);
        break;
    }
    case Target::Around: {
        Quaternion base{r.Base[0], r.Base[1], r.Base[2], r.Base[3]};
        // Turns from the start rotation by the full angle, not from the current one by a small
        // step, so rounding does not build up. The turn stands on the left to act about a world
        // axis.
        t->SetRotation(Quaternion::AngleAxis(v[0], r.AroundAxis) * base);
        break;
    }
    case Target::AroundLocal: {
        Quaternion base{r.Base[0], r.Base[1], r.Base[2], r.Base[3]};
        // On the right, the turn acts about an axis in the object's own frame.
        t->SetLocalRotation(base * Quaternion::AngleAxis(v[0], r.AroundAxis));
        break;
    }
    default:
        break;
    }
}

// With restore set, the list goes back into the record for the next leg unless the tween ended or
// SetOnComplete was called meanwhile. The record is found by id before and after, since any
// completion may cancel it.
void Scheduler::RunCompletions(uint64_t id, std::vector<std::function<void()>> list, bool restore) {
    uint32_t version = 0;
    if (restore) {
        Record* r = Find(id);
        if (r) version = r->CompletionsVersion;
    }
    for (auto& fn : list) {
        if (!fn) continue;
        try {
            // Each completion has its own try, so one that throws does not stop those after it.
            fn();
        } catch (const std::exception& e) {
            Log::Error("tween {0} completion threw: {1}", id, e.what());
        } catch (...) {
            Log::Error("tween {0} completion threw an unknown exception", id);
        }
    }
    if (!restore) return;
    Record* r = Find(id);
    if (!r || r->CompletionsVersion != version) return; // ended, or SetOnComplete replaced them
    // Completions added while these ran come after them.
    for (auto& fn : r->Completions)
        list.push_back(std::move(fn));
    // If A and B ran and A added C, the record now holds A, B, C, and C first runs at the end of
    // the next leg.
    r->Completions = std::move(list);
}

// Leaves the target where it is: no end value is written, even when the completions are run.
void Scheduler::Cancel(uint64_t id, bool callOnComplete) {
    Record* r = Find(id);
    if (!r) return;
    std::vector<std::function<void()>> list;
    if (callOnComplete) list = std::move(r->Completions);
    r->Completions.clear();
    // Killed before the completions run, so one that cancels the same id again does nothing.
    Kill(*r);
    if (callOnComplete) RunCompletions(id, std::move(list), false);
}

// Does not erase the record, because the step loop may hold a reference to it. The early return
// keeps _count from being lowered twice for one tween.
bool Scheduler::Kill(Record& r) {
    if (r.Dead) return false;
    r.Dead = true;
    --_count;
    if (r.HostKey) Unindex(r.HostKey, r.Id);
    return true;
}

// Ends the tween without running its completions.
void Scheduler::Fail(Record& r, const char* what, const char* why) {
    Log::Error(LogContext{HostName(r)}, "tween {0} threw: {1}; the tween ends", what, why);
    Kill(r);
}

void Scheduler::Unindex(uint64_t hostKey, uint64_t id) {
    auto it = _byHost.find(hostKey);
    if (it == _byHost.end()) return;
    auto& ids = it->second;
    if (auto pos = std::find(ids.begin(), ids.end(), id); pos != ids.end()) ids.erase(pos);
    // Empty entries must go, because HasAny only asks whether the key exists.
    if (ids.empty()) _byHost.erase(it);
}

std::vector<uint64_t> Scheduler::IdsOf(const std::vector<uint64_t>& hostKeys) const {
    std::vector<uint64_t> out;
    for (uint64_t key : hostKeys)
        if (auto it = _byHost.find(key); it != _byHost.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
    // Each host's ids are in order but the joined lists are not; sorting restores creation order.
    // Removing duplicates covers a host key passed twice.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool Scheduler::HasAny(uint64_t hostKey) const {
    return _byHost.contains(hostKey);
}

// Returns a copy of the ids, so a caller can cancel tweens while walking it.
std::vector<uint64_t> Scheduler::AllIds() const {
    std::vector<uint64_t> out;
    out.reserve(_count);
    for (const auto* list : {&_active, &_pending})
        for (const Record& r : *list)
            if (!r.Dead) out.push_back(r.Id);
    return out;
}

void Scheduler::Reset() {
    // Inside the phase the records stay put until its sweep: the loop holds references.
    if (_stepping)
        for (Record& r : _active)
            r.Dead = true;
    else
        _active.clear();
    // Safe to clear even during a step, since the loop refers only to _active. The next id is not
    // reset, so old handles cannot match a new tween.
    _pending.clear();
    _byHost.clear();
    _count = 0;
}

void Scheduler::OnDestroyed(Object& object) {
    auto it = _byHost.find(object.InstanceId());
    if (it == _byHost.end()) return;
    // The id list is taken out of the index first, so the records are marked directly; Kill would
    // look for an index entry that is already gone.
    std::vector<uint64_t> ids = std::move(it->second);
    _byHost.erase(it);
    for (uint64_t id : ids)
        if (Record* r = Find(id)) {
            r->Dead = true; // silently: no update, no completion
            --_count;
        }
}

} // namespace engine::tween_detail
