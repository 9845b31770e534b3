/*
 * Builds tween records and hands out handles to them, while the scheduler stores and advances
 * them. The factories go through OnTransform or OnHost, which refuse unusable targets, make sure
 * the hooks are installed and create the record; the caller then fills in end values and
 * callbacks. A refused call returns an empty handle. Cancels and queries by host first turn the
 * object into instance ids, the keys that records are filed under, and then work on the matching
 * tweens.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/time/Engine.h"
#include "engine/tween/TweenScheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using tween_detail::Record;
using tween_detail::Scheduler;
using tween_detail::Target;

Scheduler& S() {
    return Scheduler::Instance();
}

// Stays true after Reset, which drops tweens but leaves the hooks registered.
bool gInstalled = false;

void OnObjectDestroyed(Object& object) {
    S().OnDestroyed(object);
}

// NaN and negatives fail the first test; infinity passes it and is caught by isfinite. A bad value
// becomes 0 instead of refusing the tween, so its completions still run, at the first advance.
float CheckDuration(float seconds, const char* what) {
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    Log::Warning("Tween::{0}: duration {1} is not a finite number of seconds >= 0; using 0", what, seconds);
    return 0.0f;
}

// The handle carries the id and not the record's address, so it can outlive the record.
TweenHandle HandleOf(const Record* r) {
    return r ? TweenHandle(r->Id) : TweenHandle();
}

// The Put overloads flatten a value into the record's float slots. Their component order must
// match Load, and the number of slots written must match DimsOf.
void Put(float* dst, const Vector3& v) {
    dst[0] = v.x;
    dst[1] = v.y;
    dst[2] = v.z;
}
void Put(float* dst, const Vector2& v) {
    dst[0] = v.x;
    dst[1] = v.y;
}
void Put(float* dst, const engine::Color& c) {
    dst[0] = c.r;
    dst[1] = c.g;
    dst[2] = c.b;
    dst[3] = c.a;
}
void Put(float* dst, float f) {
    dst[0] = f;
}

// Any type other than the three named counts as a four-part colour, here and in Load, so a new
// value type needs a branch in both.
template <class T> constexpr uint8_t DimsOf() {
    if constexpr (std::is_same_v<T, float>)
        return 1;
    else if constexpr (std::is_same_v<T, Vector2>)
        return 2;
    else if constexpr (std::is_same_v<T, Vector3>)
        return 3;
    else
        return 4;
}

template <class T> T Load(const float* v) {
    if constexpr (std::is_same_v<T, float>)
        return v[0];
    else if constexpr (std::is_same_v<T, Vector2>)
        return Vector2{v[0], v[1]};
    else if constexpr (std::is_same_v<T, Vector3>)
        return Vector3{v[0], v[1], v[2]};
    else
        return engine::Color{v[0], v[1], v[2], v[3]};
}

// A null host is the persistent one; a host being destroyed gets nothing.
Record* OnHost(const Ref<Object>& host, Target kind, uint8_t dims, float duration, const char* what) {
    // Tells a reference that was never set, which is allowed, from one whose object is gone, which
    // is refused.
    Object* h = host.Get();
    if (!host.IsNull() && (!h || h->IsDestroying())) return nullptr;
    Tween::Install();
    // Key 0 marks the persistent host; the cancel by host and id relies on that to leave such
    // tweens alone.
    return S().Create(kind, dims, CheckDuration(duration, what), host, h ? h->InstanceId() : 0);
}

Record* OnTransform(const Ref<Transform>& transform, Target kind, int8_t axis, uint8_t dims, float duration,
                    const char* what) {
    Transform* t = transform.Get();
    // Unlike OnHost, a null reference is an error here, since there is no transform to move.
    if (!t) {
        Log::Warning("Tween::{0}: the transform is missing or gone; no tween", what);
        return nullptr;
    }
    GameObject* go = t->GetGameObject();
    if (t->IsDestroying() || !go || go->IsDestroying()) return nullptr;
    Tween::Install();
    // Filed under the GameObject's id, not the transform's. ForKeys makes the same switch, so a
    // query through either one finds the tween.
    Record* r = S().Create(kind, dims, CheckDuration(duration, what), Ref<Object>(go), go->InstanceId());
    r->Axis = axis;
    return r;
}

// Axis -1 means all three components. Only the end value is stored; FromSet is left alone because
// the start is read once the delay is over.
TweenHandle Whole(const Ref<Transform>& t, Target kind, const Vector3& to, float duration, const char* what) {
    Record* r = OnTransform(t, kind, -1, 3, duration, what);
    if (r) Put(r->To, to);
    return HandleOf(r);
}

// The number goes in slot 0 whatever the axis, and Axis tells which component it drives: MoveY to
// 5 gives one dimension, Axis 1 and To[0] = 5.
TweenHandle OneAxis(const Ref<Transform>& t, Target kind, int8_t axis, float to, float duration,
                    const char* what) {
    Record* r = OnTransform(t, kind, axis, 1, duration, what);
    if (r) r->To[0] = to;
    return HandleOf(r);
}

// What is tweened is the angle, a single number; the axis rides along unchanged in AroundAxis.
TweenHandle Around(const Ref<Transform>& t, Target kind, const Vector3& axis, float degrees, float duration,
                   const char* what) {
    Record* r = OnTransform(t, kind, -1, 1, duration, what);
    if (r) {
        r->To[0] = degrees;
        r->AroundAxis = axis;
    }
    return HandleOf(r);
}

template <class T, class Get, class Set>
TweenHandle Property(const Ref<Object>& host, Get get, Set set, const T& to, float duration,
                     const char* what) {
    // Checked before OnHost, so a refused call leaves no half-filled record in the scheduler.
    if (!get || !set) {
        Log::Warning("Tween::{0}: a getter and a setter are needed; no tween", what);
        return {};
    }
    Record* r = OnHost(host, Target::Property, DimsOf<T>(), duration, what);
    if (!r) return {};
    Put(r->To, to);
    // These wrappers hide T behind plain floats, so the scheduler can run properties of any
    // supported type the same way.
    r->Read = [get = std::move(get)](float* out) { Put(out, get()); };
    r->Write = [set = std::move(set)](const float* v) { set(Load<T>(v)); };
    return HandleOf(r);
}

template <class T, class F>
TweenHandle MakeValue(const Ref<Object>& host, const T& from, const T& to, float duration, F onUpdate) {
    Record* r = OnHost(host, Target::Value, DimsOf<T>(), duration, "Value");
    if (!r) return {};
    Put(r->From, from);
    Put(r->To, to);
    // Tells the scheduler that the start is already known; a value tween has no getter to read it
    // from.
    r->FromSet = true;
    // An empty onUpdate is allowed: the tween still runs its time and completes. The second
    // argument is ignored.
    if (onUpdate) r->OnUpdate = [fn = std::move(onUpdate)](const float* v, float) { fn(Load<T>(v)); };
    return HandleOf(r);
}

// The keys a query by host covers: an object (or its transform) with its
// components, or one component alone.
template <class F> void ForKeys(Object* o, F&& f) {
    if (!o) return;
    // An object's own transform is swapped for the object, so it covers the components too instead
    // of standing for itself alone.
    if (auto* t = dynamic_cast<Transform*>(o);
        t && t->GetGameObject() && t->GetGameObject()->GetTransform() == t)
        o = t->GetGameObject();
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        // Both kinds of key are needed: transform tweens are filed under the object's id, graphic
        // and sprite tweens under their component's.
        f(go->InstanceId());
        for (auto& c : go->Components())
            f(c->InstanceId());
    } else {
        f(o->InstanceId());
    }
}

void KeysOf(Object* o, std::vector<uint64_t>& keys) {
    ForKeys(o, [&](uint64_t key) { keys.push_back(key); });
}

void KeysUnder(GameObject& go, std::vector<uint64_t>& keys) {
    KeysOf(&go, keys);
    for (int i = 0; i < go.ChildCount(); ++i)
        KeysUnder(*go.GetChild(i), keys);
}

// Works by id because a completion run by one cancel may end other tweens in the list; cancelling
// an id that is already gone does nothing.
void CancelEach(const std::vector<uint64_t>& ids, bool callOnComplete) {
    for (uint64_t id : ids)
        S().Cancel(id, callOnComplete);
}

} // namespace

void Tween::Install() {
    // The factories call this for each tween they make, so the flag is what keeps the hooks from
    // being added again and again.
    if (gInstalled) return;
    gInstalled = true;
    Engine::AddHook(FramePhase::Tweens, "tweens", [] { S().Step(); });
    Object::AddDestroyHook(&OnObjectDestroyed);
    // A reset frees hosts without destroy hooks: drop their tweens with them.
    Engine::AddResetHook("tweens", [] { S().Reset(); });
}

void Tween::Reset() {
    S().Reset();
}

void Tween::RunPhase() {
    S().Step();
}

TweenHandle Tween::Move(Ref<Transform> t, const Vector3& to, float d) {
    return Whole(t, Target::Position, to, d, "Move");
}
// Axis indices in the X/Y/Z forms are 0, 1 and 2. One dimension is tweened, so MoveX and MoveY can
// run side by side on one transform.
TweenHandle Tween::MoveX(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::Position, 0, to, d, "MoveX");
}
TweenHandle Tween::MoveY(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::Position, 1, to, d, "MoveY");
}
TweenHandle Tween::MoveZ(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::Position, 2, to, d, "MoveZ");
}
TweenHandle Tween::MoveLocal(Ref<Transform> t, const Vector3& to, float d) {
    return Whole(t, Target::LocalPosition, to, d, "MoveLocal");
}
TweenHandle Tween::MoveLocalX(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::LocalPosition, 0, to, d, "MoveLocalX");
}
TweenHandle Tween::MoveLocalY(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::LocalPosition, 1, to, d, "MoveLocalY");
}
TweenHandle Tween::MoveLocalZ(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::LocalPosition, 2, to, d, "MoveLocalZ");
}

TweenHandle Tween::Rotate(Ref<Transform> t, const Vector3& to, float d) {
    // The target angles go in unwrapped: a y of 720 from 0 makes two full turns, where 0 would
    // make none.
    return Whole(t, Target::Euler, to, d, "Rotate");
}
TweenHandle Tween::RotateLocal(Ref<Transform> t, const Vector3& to, float d) {
    return Whole(t, Target::LocalEuler, to, d, "RotateLocal");
}
TweenHandle Tween::RotateX(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::Euler, 0, to, d, "RotateX");
}
TweenHandle Tween::RotateY(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::Euler, 1, to, d, "RotateY");
}
TweenHandle Tween::RotateZ(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::Euler, 2, to, d, "RotateZ");
}
TweenHandle Tween::RotateAround(Ref<Transform> t, const Vector3& axis, float degrees, float d) {
    return Around(t, Target::Around, axis, degrees, d, "RotateAround");
}
TweenHandle Tween::RotateAroundLocal(Ref<Transform> t, const Vector3& axis, float degrees, float d) {
    return Around(t, Target::AroundLocal, axis, degrees, d, "RotateAroundLocal");
}

TweenHandle Tween::Scale(Ref<Transform> t, const Vector3& to, float d) {
    return Whole(t, Target::Scale, to, d, "Scale");
}
TweenHandle Tween::ScaleX(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::Scale, 0, to, d, "ScaleX");
}
TweenHandle Tween::ScaleY(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::Scale, 1, to, d, "ScaleY");
}
TweenHandle Tween::ScaleZ(Ref<Transform> t, float to, float d) {
    return OneAxis(t, Target::Scale, 2, to, d, "ScaleZ");
}

TweenHandle Tween::Color(Ref<Object> host, std::function<engine::Color()> get,
                         std::function<void(const engine::Color&)> set, const engine::Color& to, float d) {
    return Property<engine::Color>(host, std::move(get), std::move(set), to, d, "Color");
}

TweenHandle Tween::Alpha(Ref<Object> host, std::function<engine::Color()> get,
                         std::function<void(const engine::Color&)> set, float toAlpha, float d) {
    // Repeats the check in Property, which doesn't fit here: the getter returns a colour but only
    // one number is tweened.
    if (!get || !set) {
        Log::Warning("Tween::Alpha: a getter and a setter are needed; no tween");
        return {};
    }
    Record* r = OnHost(host, Target::Property, 1, d, "Alpha");
    if (!r) return {};
    r->To[0] = toAlpha;
    // Copies get, since Write needs it as well. This line must stay ahead of the one that moves
    // get away.
    r->Read = [get](float* out) { out[0] = get().a; };
    // The RGB of the moment is kept, so a colour tween running alongside still shows.
    r->Write = [get = std::move(get), set = std::move(set)](const float* v) { set(get().WithAlpha(v[0])); };
    return HandleOf(r);
}

TweenHandle Tween::To(Ref<Object> host, std::function<float()> get, std::function<void(float)> set, float to,
                      float d) {
    // The value type is spelled out, as in the other forwards, because it decides the slot count
    // and the conversions.
    return Property<float>(host, std::move(get), std::move(set), to, d, "To");
}
TweenHandle Tween::To(Ref<Object> host, std::function<Vector2()> get, std::function<void(const Vector2&)> set,
                      const Vector2& to, float d) {
    return Property<Vector2>(host, std::move(get), std::move(set), to, d, "To");
}
TweenHandle Tween::To(Ref<Object> host, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                      const Vector3& to, float d) {
    return Property<Vector3>(host, std::move(get), std::move(set), to, d, "To");
}
TweenHandle Tween::To(Ref<Object> host, std::function<engine::Color()> get,
                      std::function<void(const engine::Color&)> set, const engine::Color& to, float d) {
    return Property<engine::Color>(host, std::move(get), std::move(set), to, d, "To");
}

TweenHandle Tween::Value(Ref<Object> host, float from, float to, float d,
                         std::function<void(float)> onUpdate) {
    return MakeValue<float>(host, from, to, d, std::move(onUpdate));
}
TweenHandle Tween::Value(Ref<Object> host, const Vector2& from, const Vector2& to, float d,
                         std::function<void(const Vector2&)> onUpdate) {
    return MakeValue<Vector2>(host, from, to, d, std::move(onUpdate));
}
TweenHandle Tween::Value(Ref<Object> host, const Vector3& from, const Vector3& to, float d,
                         std::function<void(const Vector3&)> onUpdate) {
    return MakeValue<Vector3>(host, from, to, d, std::move(onUpdate));
}
TweenHandle Tween::Value(Ref<Object> host, const engine::Color& from, const engine::Color& to, float d,
                         std::function<void(const engine::Color&)> onUpdate) {
    return MakeValue<engine::Color>(host, from, to, d, std::move(onUpdate));
}

TweenHandle Tween::DelayedCall(Ref<Object> host, float seconds, std::function<void()> fn) {
    // Zero dimensions: there is nothing to interpolate, only a clock to run down. Even with 0
    // seconds fn waits for the next Tweens phase and isn't called from here.
    Record* r = OnHost(host, Target::Call, 0, seconds, "DelayedCall");
    if (!r) return {};
    // An empty fn is left out, so the tween just runs out unless completions are added through the
    // handle.
    if (fn) r->Completions.push_back(std::move(fn));
    return HandleOf(r);
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn) {
    return DelayedCall(Ref<Object>(), seconds, std::move(fn));
}

void Tween::Cancel(uint64_t id, bool callOnComplete) {
    S().Cancel(id, callOnComplete);
}

void Tween::Cancel(Ref<Object> host, bool callOnComplete) {
    std::vector<uint64_t> keys;
    // A null or destroyed host yields no keys, so this can't be used to cancel tweens on the
    // persistent host.
    KeysOf(host.Get(), keys);
    CancelEach(S().IdsOf(keys), callOnComplete);
}

void Tween::Cancel(Ref<Object> host, uint64_t id, bool callOnComplete) {
    const Record* r = S().Find(id);
    // Key 0 belongs to no object, so a persistent tween never matches a host here; cancel it by id
    // alone.
    if (!r || r->HostKey == 0) return;
    std::vector<uint64_t> keys;
    KeysOf(host.Get(), keys);
    if (std::find(keys.begin(), keys.end(), r->HostKey) != keys.end()) S().Cancel(id, callOnComplete);
}

void Tween::CancelUnder(Ref<GameObject> root, bool callOnComplete) {
    GameObject* go = root.Get();
    if (!go) return;
    std::vector<uint64_t> keys;
    // The whole subtree is collected before the first cancel, as completions may destroy or
    // reparent objects on the way.
    KeysUnder(*go, keys);
    CancelEach(S().IdsOf(keys), callOnComplete);
}

void Tween::CancelAll(bool callOnComplete) {
    CancelEach(S().AllIds(), callOnComplete);
}

// Sets a flag and doesn't count: one Resume undoes any number of Pauses. An unknown id is ignored.
void Tween::Pause(uint64_t id) {
    if (Record* r = S().Find(id)) r->Paused = true;
}

void Tween::Resume(uint64_t id) {
    if (Record* r = S().Find(id)) r->Paused = false;
}

bool Tween::IsTweening(uint64_t id) {
    return S().Find(id) != nullptr;
}

bool Tween::IsTweening(Ref<Object> host) {
    bool any = false;
    // Stops asking the scheduler after the first hit. A null or destroyed host has no keys and
    // gives false, even while persistent tweens are running.
    ForKeys(host.Get(), [&](uint64_t key) { any = any || S().HasAny(key); });
    return any;
}

size_t Tween::Count() {
    return S().Count();
}

} // namespace engine
