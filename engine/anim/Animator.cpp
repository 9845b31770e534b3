/*
 * Advances state machines by a time step, writes the sampled curves to the scene and calls the
 * handlers of the events passed on the way. UpdateAll runs Evaluate on the animators in a shared
 * running list, which OnEnable fills and OnDisable, OnDestroy and the destructor empty. Within a
 * layer the order matters: pose and events use the window from the old time to the new, UpdateInfo
 * then publishes the new time, and Holds judges transitions from that. Restart sizes _params and
 * _layers after the controller's own lists, so one index serves both sides.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {
namespace {

// The list holds raw pointers in enabling order, so an animator must take itself out before it
// dies. The function-local static is built on first use, whatever the order of static
// initialization.
std::vector<Animator*>& RunningList() {
    static std::vector<Animator*> list;
    return list;
}

// Without this flag a second Install would add a second hook, and animators would advance twice
// per frame.
bool g_installed = false;

using T = AnimatorControllerParameterType;

const char* ParamTypeName(T t) {
    switch (t) {
    case T::Float:
        return "Float";
    case T::Int:
        return "Int";
    case T::Bool:
        return "Bool";
    case T::Trigger:
        return "Trigger";
    }
    return "?";
}

// Tests the upper bound alone, so the position axes have to stay the first enumerators.
bool IsPosition(AnimatedProperty p) {
    return p <= AnimatedProperty::LocalPositionZ;
}
// ApplyPose subtracts the X enumerator to get an axis index, so X, Y and Z must stay consecutive;
// the same goes for position, scale and the color channels.
bool IsEuler(AnimatedProperty p) {
    return p >= AnimatedProperty::LocalEulerX && p <= AnimatedProperty::LocalEulerZ;
}
bool IsScale(AnimatedProperty p) {
    return p >= AnimatedProperty::LocalScaleX && p <= AnimatedProperty::LocalScaleZ;
}
bool IsColor(AnimatedProperty p) {
    return p >= AnimatedProperty::ColorR && p <= AnimatedProperty::ColorA;
}
// Open at the top: a property placed after the material channels in the enum would count as one of
// them and index past alpha.
bool IsMaterialColor(AnimatedProperty p) {
    return p >= AnimatedProperty::MaterialColorR;
}

void ReportMissing(const AnimationClip* clip, const std::string& name) {
    // Keyed by clip address and function name, so two clips that share a name are still reported
    // separately. emplace returns true in second just for the first insertion.
    static std::set<std::pair<const AnimationClip*, std::string>> reported;
    if (reported.emplace(clip, name).second)
        Log::Warning("animation event {0} of clip {1} has no receiver", name, clip->Name);
}

} // namespace

Animator::~Animator() {
    // Erasing an absent pointer does nothing, so this may safely follow OnDisable and OnDestroy;
    // it keeps a dangling pointer out of the list.
    std::erase(RunningList(), this);
}

void Animator::Install() {
    if (g_installed) return;
    g_installed = true;
    Engine::AddHook(FramePhase::Animation, "anim.animators", [] { UpdateAll(); });
}

void Animator::UpdateAll() {
    // Works on a snapshot because event handlers can enable or disable animators, which changes
    // RunningList during the loop. An animator enabled meanwhile waits for the next pass; one
    // destroyed meanwhile shows up as a null Ref.
    std::vector<Ref<Animator>> list(RunningList().begin(), RunningList().end());
    for (auto& r : list) {
        Animator* a = r.Get();
        // Checked again here because a handler run earlier in this pass may have disabled or
        // destroyed a later entry.
        if (!a || a->IsDestroying() || !a->IsActiveAndEnabled()) continue;
        a->Evaluate(a->UpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                                      : Time::DeltaTime());
    }
}

void Animator::OnEnable() {
    // A duplicate entry would advance this animator twice per pass. After a disable the entry is
    // gone, so enabling again puts it at the end.
    if (std::find(RunningList().begin(), RunningList().end(), this) == RunningList().end())
        RunningList().push_back(this);
    Restart();
}
void Animator::OnDisable() {
    std::erase(RunningList(), this);
}
void Animator::OnDestroy() {
    std::erase(RunningList(), this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    // Bindings are looked up by clip address, and releasing the old controller may free its clips.
    // A new clip at a reused address would otherwise match a stale binding.
    _bindings.clear();
    Restart();
}

// Rebuilds parameters and layers from the controller's defaults. Without a controller both lists
// stay empty, which makes the getters return false or zero.
void Animator::Restart() {
    _params.clear();
    _layers.clear();
    if (!_controller) return;
    for (auto& p : _controller->Parameters)
        _params.push_back(Param{p.DefaultFloat, p.DefaultInt, p.DefaultBool});
    for (auto& l : _controller->Layers) {
        Layer layer;
        layer.State = l.DefaultState;
        layer.Time = 0;
        // Makes the first Evaluate count events that lie exactly on the start time, which its
        // window would otherwise leave out.
        layer.Entering = true;
        _layers.push_back(layer);
        // Must come after push_back: UpdateInfo works out the layer index from the element's
        // address inside _layers.
        UpdateInfo(_layers.back());
    }
}

// Gate for the setters and Play. The getters skip it, so values can still be read while the
// animator is disabled.
bool Animator::Running(const char* what, std::string_view name) const {
    if (IsActiveAndEnabled() && !IsDestroying()) return true;
    Log::Debug(LogContext{DebugName()}, "{0}({1}) ignored: the animator is not running", what, name);
    return false;
}

// The index returned is valid for both _controller->Parameters and _params. An unknown name, a
// wrong type and an absent controller all give -1, which callers treat as nothing to do.
int Animator::FindParam(std::string_view name, AnimatorControllerParameterType type, const char* what) const {
    int i = _controller ? _controller->FindParameter(name) : -1;
    if (i < 0 || _controller->Parameters[size_t(i)].Type != type) {
        Log::Debug(LogContext{DebugName()}, "{0}: no {1} parameter \"{2}\"", what, ParamTypeName(type), name);
        return -1;
    }
    return i;
}

void Animator::SetTrigger(std::string_view name) {
    if (!Running("SetTrigger", name)) return;
    // A trigger is a bool in B that stays set until a transition consumes it, ResetTrigger clears
    // it or Restart rebuilds the parameters.
    if (int i = FindParam(name, T::Trigger, "SetTrigger"); i >= 0) _params[size_t(i)].B = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (!Running("ResetTrigger", name)) return;
    if (int i = FindParam(name, T::Trigger, "ResetTrigger"); i >= 0) _params[size_t(i)].B = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (!Running("SetBool", name)) return;
    if (int i = FindParam(name, T::Bool, "SetBool"); i >= 0) _params[size_t(i)].B = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (!Running("SetFloat", name)) return;
    if (int i = FindParam(name, T::Float, "SetFloat"); i >= 0) _params[size_t(i)].F = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (!Running("SetInteger", name)) return;
    if (int i = FindParam(name, T::Int, "SetInteger"); i >= 0) _params[size_t(i)].I = value;
}
// Unlike the setters, the getters don't check the declared type: each reads its own field of
// Param. For a trigger this tells whether it is still set.
bool Animator::GetBool(std::string_view name) const {
    int i = _controller ? _controller->FindParameter(name) : -1;
    return i >= 0 && size_t(i) < _params.size() ? _params[size_t(i)].B : false;
}
float Animator::GetFloat(std::string_view name) const {
    int i = _controller ? _controller->FindParameter(name) : -1;
    return i >= 0 && size_t(i) < _params.size() ? _params[size_t(i)].F : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = _controller ? _controller->FindParameter(name) : -1;
    return i >= 0 && size_t(i) < _params.size() ? _params[size_t(i)].I : 0;
}
bool Animator::HasParameter(std::string_view name, AnimatorControllerParameterType type) const {
    int i = _controller ? _controller->FindParameter(name) : -1;
    return i >= 0 && _controller->Parameters[size_t(i)].Type == type;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!Running("Play", state)) return;
    if (!_controller || layer < 0 || size_t(layer) >= _layers.size()) {
        Log::Debug(LogContext{DebugName()}, "Play({0}): no layer {1}", state, layer);
        return;
    }
    int s = _controller->Layers[size_t(layer)].FindState(state);
    if (s < 0) {
        Log::Debug(LogContext{DebugName()}, "Play: no state \"{0}\" in layer {1}", state, layer);
        return;
    }
    // Stored for the next Evaluate, so a second Play on the same layer before then replaces the
    // first.
    _layers[size_t(layer)].PendingState = s;
    // A NaN or infinity would otherwise end up in the layer's time and spoil the updates that
    // follow.
    _layers[size_t(layer)].PendingTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
}

// Returns the snapshot from the last Evaluate or Restart; a pending Play doesn't show in it yet.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || size_t(layer) >= _layers.size()) return {};
    return _layers[size_t(layer)].Info;
}

bool Animator::HasState(int layer, std::string_view state) const {
    if (!_controller || layer < 0 || size_t(layer) >= _controller->Layers.size()) return false;
    return _controller->Layers[size_t(layer)].FindState(state) >= 0;
}

int Animator::LayerCount() const {
    return _controller ? int(_controller->Layers.size()) : 0;
}

// A state without a clip behaves as if it lasted one second, so at speed 1 an exit time of 0.5 is
// reached after half a second.
float Animator::ClipLength(const AnimatorState& s) const {
    return s.Clip ? s.Clip->Length : 1.0f;
}

void Animator::UpdateInfo(Layer& layer) {
    // The pointer difference gives the layer's index, so the argument must be an element of
    // _layers and not a copy.
    const AnimatorState& s = _controller->Layers[size_t(&layer - _layers.data())].States[size_t(layer.State)];
    float len = ClipLength(s);
    layer.Info.Name = s.Name;
    // Not wrapped on loops: 2.5 s into a looping 1 s clip gives 2.5. CrossesExitPoint needs the
    // whole loops to be counted.
    layer.Info.NormalizedTime = float(layer.Time / len);
    // Playing time at the state's own speed: a 1 s clip at speed 2 or -2 gives 0.5. The animator's
    // Speed and the speed parameter are left out, and speed 0 never ends.
    layer.Info.Length = s.Speed != 0 ? len / std::fabs(s.Speed) : std::numeric_limits<float>::infinity();
    layer.Info.Speed = s.Speed;
    layer.Info.Loop = s.Clip && s.Clip->Loop;
}

// Groups a clip's curves by object path once and caches the result, so ApplyPose resolves each
// object once and writes each transform property once. The reference holds until the next binding
// is added, as the vector may then move.
Animator::Binding& Animator::BindingFor(const AnimationClip& clip) {
    for (auto& b : _bindings)
        if (b.Clip == &clip) return b;
    Binding b;
    b.Clip = &clip;
    for (size_t i = 0; i < clip.Curves.size(); ++i) {
        auto it = std::find_if(b.Targets.begin(), b.Targets.end(),
                               [&](const Target& t) { return t.Path == clip.Curves[i].Path; });
        if (it == b.Targets.end()) {
            b.Targets.push_back(Target{clip.Curves[i].Path, {}, false, {}, {}, 0, false});
            // push_back may move the elements, so the iterator is taken afresh.
            it = b.Targets.end() - 1;
        }
        it->Curves.push_back(i);
    }
    _bindings.push_back(std::move(b));
    return _bindings.back();
}

void Animator::ApplyPose(const AnimatorState& s, double time) {
    if (!s.Clip || s.Clip->Curves.empty()) return;
    const AnimationClip& clip = *s.Clip;
    // Looping time arrives unwrapped and is folded here: 2.5 s in a 1 s loop samples at 0.5.
    float t =
        clip.Loop ? Mathf::Repeat(float(time), clip.Length) : std::clamp(float(time), 0.0f, clip.Length);
    Binding& b = BindingFor(clip);
    for (Target& target : b.Targets) {
        GameObject* go = target.Object.Get();
        // Resolves the path on first use and again once the cached object is gone. A path that
        // finds nothing is skipped and tried again at the next pose.
        if (!go || go->IsDestroying()) {
            go = target.Path.empty() ? GetGameObject() : GetGameObject()->Find(target.Path);
            target.Object = go;
            // The remembered angles belonged to the previous object.
            target.HasLast = false;
        }
        if (!go) continue;
        Transform* tr = go->GetTransform();
        bool pos = false, euler = false, scale = false, color = false, mat = false;
        // Starts from the current values, so axes without a curve keep what they have.
        Vector3 p = tr->LocalPosition(), sc = tr->LocalScale();
        // Reuses the angles last written while the transform's version still matches, so axes
        // without a curve keep exactly those numbers instead of ones read back from the transform.
        // After an outside change the version differs and the angles are read afresh.
        Vector3 e =
            target.HasLast && target.LastVersion == tr->Version() ? target.LastEuler : tr->LocalEulerAngles();
        Color c, mc;
        ui::Graphic* graphic = nullptr;
        SpriteRenderer* sprite = nullptr;
        Renderer* renderer = nullptr;
        for (size_t ci : target.Curves) {
            const ClipCurve& curve = clip.Curves[ci];
            float v = curve.Curve.Evaluate(t);
            AnimatedProperty prop = curve.Property;
            if (IsPosition(prop)) {
                p[int(prop) - int(AnimatedProperty::LocalPositionX)] = v;
                pos = true;
            } else if (IsEuler(prop)) {
                e[int(prop) - int(AnimatedProperty::LocalEulerX)] = v;
                euler = true;
            } else if (IsScale(prop)) {
                sc[int(prop) - int(AnimatedProperty::LocalScaleX)] = v;
                scale = true;
            } else if (prop == AnimatedProperty::Active) {
                // Takes effect at once, while the other properties are gathered and written after
                // the loop. Exactly 0.5 counts as inactive.
                go->SetActive(v > 0.5f);
            } else if (IsColor(prop)) {
                // The first color channel looks up the component and its present color, so
                // channels without a curve survive. A Graphic wins over a SpriteRenderer; with
                // neither, the result is dropped below.
                if (!color) {
                    graphic = go->GetComponent<ui::Graphic>();
                    sprite = graphic ? nullptr : go->GetComponent<SpriteRenderer>();
                    c = graphic ? graphic->Color : sprite ? sprite->Color : Color::White();
                }
                c[int(prop) - int(AnimatedProperty::ColorR)] = v;
                color = true;
            } else if (IsMaterialColor(prop)) {
                if (!mat) {
                    renderer = go->GetComponent<Renderer>();
                    mc = renderer ? renderer->Material()->GetColor("_Color") : Color::White();
                }
                mc[int(prop) - int(AnimatedProperty::MaterialColorR)] = v;
                mat = true;
            }
        }
        if (pos) tr->SetLocalPosition(p);
        if (euler) {
            tr->SetLocalEulerAngles(e);
            target.LastEuler = e;
            target.LastVersion = tr->Version();
            target.HasLast = true;
        } else if (target.HasLast && target.LastVersion != tr->Version()) {
            target.HasLast = false;
        }
        if (scale) tr->SetLocalScale(sc);
        // The scale write comes after the version was recorded. Taking the version again keeps
        // this method's own write from passing for an outside change.
        if (euler && (pos || scale)) target.LastVersion = tr->Version();
        if (color) {
            if (graphic)
                graphic->Color = c;
            else if (sprite)
                sprite->Color = c;
        }
        if (mat && renderer) renderer->Material()->SetColor("_Color", mc);
    }
}

// Appends the events between prev and now in playing order. The start is left out unless the state
// was just entered, so an event on the border of two updates fires in the first alone, and a clip
// resting at its end fires nothing more.
void Animator::CollectEvents(const AnimatorState& s, double prev, double now, bool inclusiveStart,
                             std::vector<Fired>& out) const {
    if (!s.Clip || s.Clip->Events.empty()) return;
    const AnimationClip& clip = *s.Clip;
    double L = clip.Length;
    bool forward = now >= prev;
    size_t first = out.size();
    auto inWindow = [&](double x) {
        if (forward) return (inclusiveStart ? x >= prev : x > prev) && x <= now;
        return (inclusiveStart ? x <= prev : x < prev) && x >= now;
    };
    struct At {
        double When;
        const AnimationEvent* E;
    };
    std::vector<At> hits;
    for (const AnimationEvent& e : clip.Events) {
        if (!clip.Loop) {
            if (inWindow(e.Time)) hits.push_back({e.Time, &e});
            continue;
        }
        double lo = std::min(prev, now), hi = std::max(prev, now);
        // Event time plus k loops gives its occurrences on the unwrapped time line. With L = 1, an
        // event at 0.1 and a step from 0.9 to 1.2, k runs from -1 to 3 and k = 1 hits at 1.1. The
        // spare loop on each side absorbs rounding; inWindow decides.
        long k0 = long(std::floor((lo - e.Time) / L)) - 1, k1 = long(std::ceil((hi - e.Time) / L)) + 1;
        // A huge step through a short loop fires each event at most a bounded number of times.
        if (k1 - k0 > 1000) k0 = k1 - 1000;
        for (long k = k0; k <= k1; ++k) {
            double x = e.Time + double(k) * L;
            // A loop's start doubles as its end: an event at 0 fires at each wrap, one at the end too.
            if (inWindow(x)) hits.push_back({x, &e});
        }
    }
    // Hits were gathered event by event, so loops are still mixed. The stable sort keeps events of
    // equal time in clip order.
    std::stable_sort(hits.begin(), hits.end(),
                     [&](const At& a, const At& b) { return forward ? a.When < b.When : a.When > b.When; });
    for (auto& h : hits)
        out.push_back(Fired{&clip, h.E});
    (void)first;
}

namespace {

// Exit points ExitTime + k (k >= 0) at or below x, and strictly below x.
double PointsUpTo(double x, double e) {
    // With e = 0.5 and x = 2.6 this gives floor(2.1) + 1 = 3, for the points 0.5, 1.5 and 2.5.
    return x < e ? 0 : std::floor(x - e) + 1;
}
double PointsBelow(double x, double e) {
    // With e = 0.5 and x = 2.5 this gives ceil(2.0) = 2, since the point at 2.5 itself doesn't
    // count.
    return x <= e ? 0 : std::ceil(x - e);
}

// Whether playback from a to b (normalized, unwrapped) crossed an exit point;
// a state just entered counts a point at its start.
bool CrossesExitPoint(double a, double b, double e, bool inclusiveStart) {
    // With e = 0.5, a step from 0.4 to 0.6 compares 1 with 0 and crosses; the next, from 0.6 to
    // 0.9, compares 1 with 1 and doesn't.
    if (b >= a) return PointsUpTo(b, e) > (inclusiveStart ? PointsBelow(a, e) : PointsUpTo(a, e));
    // Backwards the window includes b and excludes a; the second part adds a point lying exactly
    // on a when the state was just entered.
    return PointsBelow(a, e) > PointsBelow(b, e) || (inclusiveStart && PointsUpTo(a, e) > PointsBelow(a, e));
}

} // namespace

// Needs PrevNormalized, EnteredThisUpdate and Info to be current for this update. All conditions
// must hold; a transition with neither conditions nor exit time fires at once.
bool Animator::Holds(const AnimatorTransition& t, const Layer& layer) const {
    if (t.HasExitTime) {
        if (layer.Info.Loop) {
            if (!CrossesExitPoint(layer.PrevNormalized, layer.Info.NormalizedTime, t.ExitTime,
                                  layer.EnteredThisUpdate))
                return false;
        } else if (layer.Info.NormalizedTime < t.ExitTime) {
            return false;
        }
    }
    for (const AnimatorCondition& c : t.Conditions) {
        const struct Param& p = _params[size_t(c.Parameter)];
        auto type = _controller->Parameters[size_t(c.Parameter)].Type;
        switch (c.Mode) {
        case AnimatorConditionMode::If:
            // Bools and triggers share B, so one test serves both. Triggers are not cleared here,
            // because the transition may still fail on a later condition.
            if (!p.B) return false;
            break;
        case AnimatorConditionMode::IfNot:
            if (p.B) return false;
            break;
        case AnimatorConditionMode::Greater:
            if (!(type == T::Int ? float(p.I) > c.Threshold : p.F > c.Threshold)) return false;
            break;
        case AnimatorConditionMode::Less:
            if (!(type == T::Int ? float(p.I) < c.Threshold : p.F < c.Threshold)) return false;
            break;
        case AnimatorConditionMode::Equals:
            if (p.I != int(c.Threshold)) return false;
            break;
        case AnimatorConditionMode::NotEqual:
            if (p.I == int(c.Threshold)) return false;
            break;
        }
    }
    return true;
}

// Clears just the triggers named by the transition that fired. Parameters are shared by the
// layers, which run in order, so a trigger consumed by layer 0 is already gone for layer 1.
void Animator::Consume(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.Conditions)
        if (_controller->Parameters[size_t(c.Parameter)].Type == T::Trigger)
            _params[size_t(c.Parameter)].B = false;
}

void Animator::Evaluate(float dt) {
    if (!_controller || !IsActiveAndEnabled() || IsDestroying()) return;
    _fired.clear();
    // Handlers may destroy this animator, so the loop below asks this Ref before it touches a
    // member.
    Ref<Animator> self(this);
    for (size_t li = 0; li < _layers.size(); ++li) {
        Layer& layer = _layers[li];
        const AnimatorLayer& def = _controller->Layers[li];
        if (layer.PendingState >= 0) {
            layer.State = layer.PendingState;
            // Turns normalized time into seconds: 0.5 on a 2 s clip starts at 1 s.
            layer.Time = double(layer.PendingTime) * ClipLength(def.States[size_t(layer.State)]);
            layer.Entering = true;
            layer.PendingState = -1;
        }
        const AnimatorState& s = def.States[size_t(layer.State)];
        float factor = Speed * s.Speed;
        if (s.SpeedParameter >= 0) factor *= _params[size_t(s.SpeedParameter)].F;
        double prev = layer.Time;
        double now = prev + double(dt) * double(factor);
        // Looping time keeps growing so that wraps can be counted. Otherwise it stops at the ends:
        // 1.9 s plus 0.2 s on a 2 s clip gives 2.0.
        if (!(s.Clip && s.Clip->Loop)) now = std::clamp(now, 0.0, double(ClipLength(s)));
        layer.Time = now;
        ApplyPose(s, now);
        CollectEvents(s, prev, now, layer.Entering, _fired);
        // Entering is cleared for the next update, but Holds still needs it for an exit point
        // right at the start.
        layer.EnteredThisUpdate = layer.Entering;
        layer.Entering = false;
        layer.PrevNormalized = prev / ClipLength(s);
        UpdateInfo(layer);

        const AnimatorTransition* fire = nullptr;
        for (const AnimatorTransition& t : def.AnyStateTransitions) {
            // Without this test a condition that stays true would restart the same state in each
            // update.
            if (t.Destination == layer.State && !t.CanTransitionToSelf) continue;
            if (Holds(t, layer)) {
                fire = &t;
                break;
            }
        }
        if (!fire)
            for (const AnimatorTransition& t : s.Transitions)
                if (Holds(t, layer)) {
                    fire = &t;
                    break;
                }
        if (fire) {
            Consume(*fire);
            layer.State = fire->Destination;
            layer.Time = 0;
            const AnimatorState& next = def.States[size_t(layer.State)];
            // Poses the new state and collects its events at time 0 right away, so the old pose
            // isn't left standing until the next update. Entering stays false, so those events
            // don't fire again.
            ApplyPose(next, 0);
            CollectEvents(next, 0, 0, true, _fired);
            UpdateInfo(layer);
        }
    }
    // Events after every pose, in order, until a handler stops this animator.
    std::vector<Fired> fired;
    // Handlers run from a local list, because a nested Evaluate would clear _fired.
    fired.swap(_fired);
    for (const Fired& f : fired) {
        if (!self.IsUsable() || !IsActiveAndEnabled()) break;
        bool received = false;
        GameObject* go = GetGameObject();
        // Copied as Refs because a handler may add or remove components while the loop runs.
        std::vector<Ref<Component>> comps;
        for (auto& c : go->Components())
            comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || c->IsDestroying()) continue;
            const TypeInfo* info = TypeRegistry::Of(*c);
            const MethodInfo* m = info ? info->FindMethod(f.Event->FunctionName) : nullptr;
            if (!m) continue;
            // Set before the call: what counts is that a component has the method, not how the
            // call ends.
            received = true;
            World::SafeCall(*c, f.Event->FunctionName.c_str(), [&] { m->Call(*c, f.Event->Argument); });
            // Leaves the component loop; the same test at the top of the outer loop then drops the
            // remaining events.
            if (!self.IsUsable() || !IsActiveAndEnabled()) break;
        }
        if (!received) ReportMissing(f.Clip, f.Event->FunctionName);
    }
}

} // namespace engine
