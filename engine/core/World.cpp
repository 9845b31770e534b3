/*
 * Runs the lifecycle of components and objects from activation to destruction. Activation calls
 * Awake and OnEnable and puts a component in Pending and StartQueue; RunStarts merges Pending into
 * the sorted Live list and calls Start, and the update phases walk Live. Destruction has two
 * steps: marking takes components out of Live at once, while RunDestroys later sends OnDisable and
 * OnDestroy and frees the objects. The static functions share one State, and components carry
 * flags and a Live index that must agree with it. A newly enabled component gets no update calls
 * until RunStarts has run.
 */
#include "engine/core/World.h"

#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

void RunDestroyHooks(Object& o);

namespace {

// Holds a Ref, so a target that is gone before its time is simply dropped.
struct TimedDestroy {
    Ref<Object> Target;
    double Due;
    bool OnFixedClock; // scheduled inside the fixed step: due on the fixed clock
};

struct State {
    std::vector<Component*> Live;        // sorted by (execution order, first activation); nulls are holes
    std::vector<Ref<Component>> Pending; // enabled this frame; joins Live next frame
    std::vector<Ref<Component>> StartQueue;
    std::vector<Ref<Object>> DestroyQueue;
    std::vector<TimedDestroy> Timed;
    // Objects whose own Destroy was called (not only an ancestor's), until the destroy phase ends.
    std::unordered_set<uint64_t> DestroyedOnTheirOwn;
    std::unique_ptr<Scene> Active = std::make_unique<Scene>("Untitled", true);
    std::unique_ptr<Scene> Persistent = std::make_unique<Scene>("DontDestroyOnLoad", true);
    std::unique_ptr<Scene> Building;
    // Roots that belong to no scene; AddRoot puts them here when its scene is null.
    std::vector<std::unique_ptr<GameObject>> Detached;
    // Incremented before use, so 0 on a component means it has never been enabled.
    uint64_t ActivationSeq = 0;
    // Number of nulls in Live, kept in step by RemoveLive and set to zero when JoinPending
    // compacts the list.
    size_t Holes = 0;
};

State& S() {
    static State s;
    return s;
}

} // namespace

struct WorldInternals {

    // Leaves a null instead of erasing, because a phase may be walking Live by index and erasing
    // would shift the components after it. An index of -1 means not in Live.
    static void RemoveLive(Component& c) {
        if (c._liveIndex >= 0) {
            auto& live = S().Live;
            if (size_t(c._liveIndex) < live.size() && live[size_t(c._liveIndex)] == &c) {
                live[size_t(c._liveIndex)] = nullptr;
                ++S().Holes;
            }
            c._liveIndex = -1;
        }
    }

    // Takes an object's own components before its children, with Awake and then OnEnable for each.
    // The loops go by index and read the size again each time, since callbacks may add components
    // or children. A callback may also switch the object off, so the active state is checked after
    // each step and the walk stops there.
    static void ActivateRec(GameObject& go) {
        if (!go.ActiveInHierarchy() || go.IsDestroying()) return;
        auto& comps = go.Components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (c->IsDestroying()) continue;
            World::AwakeComponent(*c);
            if (!go.ActiveInHierarchy()) return;
            World::RefreshEnabled(*c);
            if (!go.ActiveInHierarchy()) return;
        }
        for (int i = 0; i < go.ChildCount(); ++i) {
            ActivateRec(*go.GetChild(i));
            if (!go.ActiveInHierarchy()) return;
        }
    }

    // The object must already read as inactive when this runs, because RefreshEnabled decides from
    // ActiveInHierarchy.
    static void DeactivateRec(GameObject& go) {
        auto& comps = go.Components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            ++c->_deactivations;
            World::RefreshEnabled(*c);
        }
        for (int i = 0; i < go.ChildCount(); ++i) {
            GameObject* child = go.GetChild(i);
            // A child that is off by itself was inactive before, so nothing changes below it.
            if (child->ActiveSelf()) DeactivateRec(*child);
        }
    }

    // Marks the subtree and stops its per-frame calls, but sends no OnDisable. _enabledNotified
    // stays set so that DisableRec can send it later, or SyncDestroyingWithParent can revive the
    // component without a second OnEnable.
    static void MarkRec(GameObject& go) {
        go._destroying = true;
        RunDestroyHooks(go);
        for (auto& c : go.Components()) {
            if (!c->_destroying) {
                c->_destroying = true;
                RemoveLive(*c);
                RunDestroyHooks(*c);
            }
        }
        for (int i = 0; i < go.ChildCount(); ++i)
            MarkRec(*go.GetChild(i));
    }

    static void DisableRec(GameObject& go) {
        for (auto& c : go.Components()) {
            if (c->_enabledNotified) {
                // Cleared before the call, so a RefreshEnabled from inside OnDisable does not send
                // it again.
                c->_enabledNotified = false;
                Component* raw = c.get();
                World::SafeCall(*raw, "OnDisable", [raw] { raw->OnDisable(); });
            }
        }
        for (int i = 0; i < go.ChildCount(); ++i)
            DisableRec(*go.GetChild(i));
    }

    static void OnDestroyRec(GameObject& go) {
        for (size_t i = 0; i < go.Components().size(); ++i) {
            Component* c = go.Components()[i].get();
            // A component that never had Awake gets no OnDestroy either.
            if (c->_awoken) World::SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
        }
        for (int i = 0; i < go.ChildCount(); ++i)
            OnDestroyRec(*go.GetChild(i));
    }

    // Frees a GameObject whose callbacks have run.
    static void Free(GameObject& go) {
        if (GameObject* parent = go.Parent()) {
            auto& siblings = parent->_children;
            std::erase_if(siblings, [&](auto& c) { return c.get() == &go; });
        } else {
            // The root leaves its list before it is freed, so its destructor runs with the list
            // already consistent.
            auto owned = World::TakeRoot(go);
            owned.reset();
        }
    }

    // For an object, the whole subtree gets OnDisable before OnDestroy starts. The Ref is checked
    // after each round because a callback may itself have freed the target.
    static void DestroyNow(Object& target) {
        if (auto* go = dynamic_cast<GameObject*>(&target)) {
            Ref<GameObject> ref(go);
            DisableRec(*go);
            if (ref) OnDestroyRec(*go);
            if (ref) Free(*go);
        } else if (auto* c = dynamic_cast<Component*>(&target)) {
            Ref<Component> ref(c);
            if (c->_enabledNotified) {
                c->_enabledNotified = false;
                World::SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (ref && c->_awoken) World::SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
            if (ref) {
                GameObject* owner = c->GetGameObject();
                std::erase_if(owner->_components, [&](auto& p) { return p.get() == c; });
            }
        }
    }

    static bool OwnDestroy(const Object& o) { return S().DestroyedOnTheirOwn.count(o.InstanceId()) > 0; }

    // A subtree moved out from under a destroying object: what was not destroyed
    // on its own lives on and gets its per-frame calls back.
    static void UnmarkRec(GameObject& go, std::vector<Component*>& revived) {
        // An object destroyed on its own keeps its whole subtree marked. If P and its child C were
        // both destroyed, moving C out from under P does not save C.
        if (OwnDestroy(go)) return;
        go._destroying = false;
        for (auto& c : go.Components()) {
            if (!c->_destroying || OwnDestroy(*c)) continue;
            c->_destroying = false;
            // Only collected here, so that callbacks run after the flags of the whole subtree are
            // settled.
            revived.push_back(c.get());
        }
        for (int i = 0; i < go.ChildCount(); ++i)
            UnmarkRec(*go.GetChild(i), revived);
    }

    // Lower execution order first, then earlier first activation: (order -10, seq 12) comes before
    // (0, 5), which comes before (0, 9).
    static bool Before(const Component* a, const Component* b) {
        if (a->_executionOrder != b->_executionOrder) return a->_executionOrder < b->_executionOrder;
        return a->_activationSeq < b->_activationSeq;
    }
};

namespace {} // namespace

void World::SafeCall(Object& target, const char* callback, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(LogContext{target.DebugName()}, "{0} threw: {1}", callback, e.what());
    } catch (...) {
        Log::Error(LogContext{target.DebugName()}, "{0} threw", callback);
    }
}

void World::AwakeComponent(Component& c) {
    if (c._awoken) return;
    // Set before the call, so a nested activation cannot run Awake twice and an Awake that throws
    // is not retried.
    c._awoken = true;
    // typeid gives the most derived type here; an unregistered type gets order 0.
    c._executionOrder = TypeRegistry::ExecutionOrderOf(typeid(c));
    SafeCall(c, "Awake", [&c] { c.Awake(); });
}

void World::Activate(GameObject& root) {
    WorldInternals::ActivateRec(root);
}
void World::Deactivate(GameObject& root) {
    WorldInternals::DeactivateRec(root);
}

// Compares what the state should be with what the component was last told, and acts only on a
// difference, so extra calls do nothing. The bookkeeping comes before the callback, so a component
// that disables itself in OnEnable re-enters with consistent state.
void World::RefreshEnabled(Component& c) {
    GameObject* go = c.GetGameObject();
    bool should = c._enabled && c._awoken && !c._destroying && go && go->ActiveInHierarchy();
    if (should && !c._enabledNotified) {
        c._enabledNotified = true;
        // Assigned once and kept, so a component that is disabled and enabled again returns to its
        // old place among equals.
        if (c._activationSeq == 0) c._activationSeq = ++S().ActivationSeq;
        if (c._liveIndex < 0) S().Pending.emplace_back(&c);
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            S().StartQueue.emplace_back(&c);
        }
        SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!should && c._enabledNotified) {
        c._enabledNotified = false;
        // Removed before OnDisable, so a phase in progress will not reach it any more.
        WorldInternals::RemoveLive(c);
        SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

// Merges newly enabled components into Live in one pass and drops the holes. With orders [0, hole,
// 100] in Live and 50 joining, the result is [0, 50, 100]. Positions change here, so it must not
// run while a phase is walking Live.
void World::JoinPending() {
    auto& s = S();
    std::vector<Component*> joining;
    joining.reserve(s.Pending.size());
    for (auto& r : s.Pending) {
        Component* c = r.Get();
        // Entries may be stale: the component may have been freed, marked or disabled since it was
        // queued.
        if (!c || c->_destroying || !c->_enabledNotified || c->_liveIndex >= 0) continue;
        c->_liveIndex = 0; // claims the place; a duplicate pending entry is skipped
        joining.push_back(c);
    }
    s.Pending.clear();
    if (joining.empty() && s.Holes == 0) return;
    std::stable_sort(joining.begin(), joining.end(), WorldInternals::Before);
    std::vector<Component*> merged;
    merged.reserve(s.Live.size() - s.Holes + joining.size());
    size_t j = 0;
    for (Component* c : s.Live) {
        if (!c) continue;
        while (j < joining.size() && WorldInternals::Before(joining[j], c))
            merged.push_back(joining[j++]);
        merged.push_back(c);
    }
    while (j < joining.size())
        merged.push_back(joining[j++]);
    // Replaces the temporary 0 set above with the real position, which RemoveLive relies on.
    for (size_t i = 0; i < merged.size(); ++i)
        merged[i]->_liveIndex = int32_t(i);
    s.Live.swap(merged);
    s.Holes = 0;
}

void World::RunStarts() {
    JoinPending();
    std::vector<Ref<Component>> queue;
    // Swapped out first, so a component enabled during a Start waits for the next RunStarts.
    queue.swap(S().StartQueue);
    for (auto& r : queue) {
        Component* c = r.Get();
        if (!c || c->_destroying) continue;
        // Cleared even when Start is skipped for being inactive, so that enabling the component
        // later queues it again.
        c->_startQueued = false;
        if (c->_started || !c->IsActiveAndEnabled()) continue;
        c->_started = true;
        SafeCall(*c, "Start", [c] { c->Start(); });
    }
}

// Slots are read afresh at each step: a component disabled or destroyed earlier in the pass is now
// null and is skipped. Components enabled during the pass go to Pending, so Live does not grow
// under the loop. An exception is logged and the next component still runs.
#define HEIST_RUN_PHASE(Method)                                                                              \
    auto& live = S().Live;                                                                                   \
    for (size_t i = 0; i < live.size(); ++i) {                                                               \
        Component* c = live[i];                                                                              \
        if (!c) continue;                                                                                    \
        try {                                                                                                \
            c->Method();                                                                                     \
        } catch (const std::exception& e) {                                                                  \
            Log::Error(LogContext{c->DebugName()}, #Method " threw: {0}", e.what());                         \
        } catch (...) {                                                                                      \
            Log::Error(LogContext{c->DebugName()}, #Method " threw");                                        \
        }                                                                                                    \
    }

void World::RunFixedUpdate() {
    HEIST_RUN_PHASE(FixedUpdate)
}
void World::RunUpdate() {
    HEIST_RUN_PHASE(Update)
}
void World::RunLateUpdate() {
    HEIST_RUN_PHASE(LateUpdate)
}
#undef HEIST_RUN_PHASE

// Works from a snapshot of Refs, so fn may destroy or disable components, and those are then
// skipped. Components still in Pending are not reached, and an exception from fn passes to the
// caller.
void World::Broadcast(const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> targets;
    for (Component* c : S().Live)
        if (c) targets.emplace_back(c);
    for (auto& r : targets)
        if (Component* c = r.Get(); c && !c->_destroying && c->IsActiveAndEnabled()) fn(*c);
}

// Marks now and leaves freeing to RunDestroys. Only the target is queued, since DestroyNow handles
// the subtree below it.
void World::MarkDestroying(Object& target) {
    if (target._destroying) {
        // Marked by an ancestor: remembered as its own destroy too, so moving it out does not save it.
        if (auto* c = dynamic_cast<Component*>(&target); c && c == c->GetTransform()) return;
        // The insert succeeds once per object, which keeps repeated destroys from queueing it
        // again.
        if (S().DestroyedOnTheirOwn.insert(target.InstanceId()).second)
            S().DestroyQueue.emplace_back(&target);
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        WorldInternals::MarkRec(*go);
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        if (c == c->GetTransform()) {
            Log::Error(LogContext{c->DebugName()},
                       "a Transform cannot be destroyed on its own; destroy the object");
            return;
        }
        c->_destroying = true;
        WorldInternals::RemoveLive(*c);
        RunDestroyHooks(*c);
    }
    S().DestroyedOnTheirOwn.insert(target.InstanceId());
    S().DestroyQueue.emplace_back(&target);
}

void World::SyncDestroyingWithParent(GameObject& object) {
    GameObject* parent = object.Parent();
    bool parentDestroying = parent && parent->IsDestroying();
    if (parentDestroying && !object.IsDestroying()) {
        WorldInternals::MarkRec(object);
    } else if (!parentDestroying && object.IsDestroying() && !WorldInternals::OwnDestroy(object)) {
        std::vector<Component*> revived;
        WorldInternals::UnmarkRec(object, revived);
        // RefreshEnabled below runs callbacks that may free components still to come, so Refs
        // replace the raw pointers.
        std::vector<Ref<Component>> refs(revived.begin(), revived.end());
        for (auto& r : refs) {
            Component* c = r.Get();
            if (!c || c->_destroying) continue;
            // OnDisable was not sent yet, so the component still counts as enabled and only needs
            // its place in the lists back, with no new OnEnable.
            if (c->_enabledNotified) {
                if (c->_liveIndex < 0) S().Pending.emplace_back(c);
                if (!c->_started && !c->_startQueued) {
                    c->_startQueued = true;
                    S().StartQueue.emplace_back(c);
                }
            } else if (c->_awoken) {
                RefreshEnabled(*c);
            }
        }
    }
}

// Sends no callbacks. Entries left in Pending or StartQueue are dropped later, because both
// readers skip components marked as destroying.
void World::Retire(Component& c) {
    WorldInternals::RemoveLive(c);
    c._enabledNotified = false;
    c._destroying = true;
}

void World::ScheduleDestroy(Object& target, float delay) {
    S().Timed.push_back(
        TimedDestroy{Ref<Object>(&target), Time::ScaledTimeAsDouble() + double(delay), Time::InFixedStep()});
}

void World::RunDestroys() {
    auto& s = S();
    if (!s.Timed.empty()) {
        const double now = Time::ScaledTimeAsDouble();
        const double fixedNow = Time::FixedTimeAsDouble();
        std::vector<TimedDestroy> due;
        std::erase_if(s.Timed, [&](TimedDestroy& t) {
            if (!t.Target) return true;
            // Due at the exact time counts: with Due 12.5, the entry stays at 12.4 and goes at
            // 12.5.
            if (t.Due > (t.OnFixedClock ? fixedNow : now)) return false;
            due.push_back(t);
            return true;
        });
        // Marked after the filtering, so code run by marking cannot change Timed while erase_if
        // walks it.
        for (auto& t : due)
            if (Object* o = t.Target.Get()) MarkDestroying(*o);
    }
    // Destroy callbacks may destroy more: loop until quiet.
    while (!s.DestroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(s.DestroyQueue);
        // A child queued on its own may already be gone with its parent; its Ref is then null.
        for (auto& r : batch)
            if (Object* o = r.Get()) WorldInternals::DestroyNow(*o);
    }
    s.DestroyedOnTheirOwn.clear();
}

// Bypasses the queue: callbacks run and the object is freed before this returns, so the caller
// must not use the reference afterwards.
void World::DestroyImmediate(GameObject& object) {
    WorldInternals::MarkRec(object);
    WorldInternals::DestroyNow(object);
}

Scene* World::ActiveScene() {
    return S().Active.get();
}
Scene* World::PersistentScene() {
    return S().Persistent.get();
}
Scene* World::BuildingScene() {
    return S().Building.get();
}

// Goes through the roots in separate rounds, so the whole old scene is marked before the first
// OnDisable, and OnDisable has gone to the last root before the first OnDestroy. The persistent
// scene is not touched. Until EndSceneBuild, AttachUnder puts objects without a parent into
// Building.
void World::BeginSceneBuild(const std::string& name) {
    auto& s = S();
    // The old scene goes first, with its callbacks, as a load does.
    if (s.Active) {
        auto roots = s.Active->GetRootObjects();
        for (GameObject* r : roots)
            WorldInternals::MarkRec(*r);
        for (GameObject* r : roots)
            WorldInternals::DisableRec(*r);
        for (GameObject* r : roots)
            WorldInternals::OnDestroyRec(*r);
        s.Active->_roots.clear();
    }
    s.Building = std::make_unique<Scene>(name);
}

void World::EndSceneBuild() {
    auto& s = S();
    // Switched before the first Awake, so callbacks see the new scene as active and
    // BuildingScene() as null.
    s.Active = std::move(s.Building);
    s.Active->_loaded = true;
    // At scene load the (Awake, OnEnable) pairs run sorted by execution order, then document order.
    std::vector<Component*> pairs;
    std::function<void(GameObject&)> collect = [&](GameObject& go) {
        // Inactive subtrees are left out; their components get Awake when they are first
        // activated.
        if (!go.ActiveInHierarchy()) return;
        for (auto& c : go.Components())
            pairs.push_back(c.get());
        for (int i = 0; i < go.ChildCount(); ++i)
            collect(*go.GetChild(i));
    };
    for (auto* root : s.Active->GetRootObjects())
        collect(*root);
    // Read ahead of AwakeComponent because the sort needs it.
    for (Component* c : pairs)
        c->_executionOrder = TypeRegistry::ExecutionOrderOf(typeid(*c));
    // Stable, so equals keep document order: A(0), B(-5), C(0) becomes B, A, C. Activation numbers
    // are then handed out in this order, and later phases follow it too.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](Component* a, Component* b) { return a->_executionOrder < b->_executionOrder; });
    std::vector<Ref<Component>> refs(pairs.begin(), pairs.end());
    for (auto& r : refs) {
        Component* c = r.Get();
        if (!c || c->IsDestroying() || !c->GetGameObject()->ActiveInHierarchy()) continue;
        AwakeComponent(*c);
        if (c->GetGameObject()->ActiveInHierarchy()) RefreshEnabled(*c);
    }
}

std::vector<std::unique_ptr<GameObject>>& World::DetachedRoots() {
    return S().Detached;
}

void World::AddRoot(std::unique_ptr<GameObject> root, Scene* scene) {
    root->_parent = nullptr;
    root->_scene = scene;
    if (scene)
        scene->_roots.push_back(std::move(root));
    else
        S().Detached.push_back(std::move(root));
}

void World::AttachUnder(std::unique_ptr<GameObject> object, GameObject* parent) {
    if (parent) {
        object->_parent = parent;
        // Only roots carry a scene pointer; a child has just its parent.
        object->_scene = nullptr;
        parent->_children.push_back(std::move(object));
    } else {
        AddRoot(std::move(object), BuildingScene() ? BuildingScene() : ActiveScene());
    }
}

// Passes ownership to the caller, so dropping the result frees the object. Returns null when the
// object is not in its root list, as for a child.
std::unique_ptr<GameObject> World::TakeRoot(GameObject& root) {
    auto& list = root._scene ? root._scene->_roots : S().Detached;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &root; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    root._scene = nullptr;
    return owned;
}

void World::Reset() {
    auto& s = S();
    // The raw pointers in Live go before the objects they point to. ActivationSeq is not reset and
    // keeps counting.
    s.Live.clear();
    s.Pending.clear();
    s.StartQueue.clear();
    s.DestroyQueue.clear();
    s.Timed.clear();
    s.DestroyedOnTheirOwn.clear();
    s.Holes = 0;
    // Objects are freed without callbacks: a reset is not a destroy.
    s.Building.reset();
    s.Active = std::make_unique<Scene>("Untitled");
    s.Active->_loaded = true;
    s.Persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    s.Persistent->_loaded = true;
    s.Detached.clear();
}

// Leaves out holes and components still waiting in Pending.
size_t World::LiveComponentCount() {
    size_t n = 0;
    for (auto* c : S().Live)
        if (c) ++n;
    return n;
}

} // namespace engine
