#pragma once
// A behaviour attached to a GameObject. The lifecycle, in short (the frame
// loop in engine/time documents the whole order):
//   Awake      once, inside the call that first makes the object active in
//              hierarchy, even when the component is disabled;
//   OnEnable / OnDisable  on every change of "active in hierarchy and enabled";
//   Start      once, in the start phase of the frame after it first became
//              active and enabled;
//   FixedUpdate / Update / LateUpdate  per phase while active and enabled;
//   OnDestroy  in the destroy phase after the Destroy call.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    std::string DebugName() const override;
    // Registered full name, or the C++ type name when unregistered.
    std::string TypeName() const;

    // Timed routines (engine/routines): run while the host lives and its
    // object stays active in hierarchy; refused on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Invokes run on scaled time, at most one call a frame, and keep running
    // while the host is disabled or inactive; they end at cancel or destroy.
    void Invoke(std::function<void()> fn, float delaySeconds);
    void InvokeRepeating(std::string name, std::function<void()> fn, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Bumped each time the object leaves "active in hierarchy"; a routine that
    // sees it change knows its host was deactivated, even if reactivated since.
    uint32_t DeactivationCount() const { return _deactivations; }
    bool HasAwoken() const { return _awoken; }
    bool HasStarted() const { return _started; }

private:
    friend class GameObject;
    friend class World;
    friend struct WorldInternals;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledNotified = false; // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    int _executionOrder = 0;
    uint64_t _activationSeq = 0;
    int32_t _liveIndex = -1;
    uint32_t _deactivations = 0;
};

} // namespace engine
