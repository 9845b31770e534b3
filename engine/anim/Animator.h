#pragma once
// Plays an AnimatorController on its object, in the animation phase.
//
// Each update, per layer: a pending Play takes effect; time advances by
// dt x Speed x the state's Speed x its speed parameter (negative plays
// backwards; a non-looping clip clamps at both ends, a looping one wraps);
// the pose is applied (only animated properties are written); then the
// AnyState transitions in order, then the state's own: the first whose
// conditions hold (and whose exit time is reached, if it has one) fires,
// at most one per update, clearing its triggers. Transitions cut.
// On a looping state the exit time comes round on every loop: it is reached
// in the update whose playback crosses ExitTime + k (k = 0, 1, ...), so a
// condition that starts to hold later waits for the next loop's exit point.
// On a clip that plays once it stays reached from ExitTime on.
// Events then fire in time order: forward when prev < t <= now (backwards
// mirrored), an event at 0 at state entry and at each loop, an event at the
// end in the update that reaches it. Each goes by name through the type
// registry to every component on this object that registers the method,
// disabled ones included; a missing receiver logs once per (clip, name).
// A handler that disables the animator or deactivates its object drops the
// rest of that update's events.
//
// Enable rule: becoming active and enabled restarts every layer's default
// state at time 0, with parameters at their defaults and triggers cleared.
// While not active and enabled nothing is evaluated, the pose stays as last
// written, and Set* and Play are ignored (with a debug log). Unknown names
// are ignored with a debug log too.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    ~Animator() override;

    float Speed = 1.0f;
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

    const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
    // Restarts (as on enable) when the animator runs.
    void SetController(std::shared_ptr<AnimatorController> controller);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name, AnimatorControllerParameterType type) const;

    // Takes effect at the next update.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, std::string_view state) const;
    int LayerCount() const;

    // One update by dt seconds (the animation phase calls it with the delta
    // of UpdateMode); does nothing unless active and enabled.
    void Evaluate(float dt);

    // Registers the animation-phase hook. Idempotent.
    static void Install();
    // The animation phase: every running animator, in enabling order.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Param {
        float F = 0;
        int I = 0;
        bool B = false;
    };
    struct Target {
        std::string Path;
        Ref<GameObject> Object;
        bool Resolved = false;
        std::vector<size_t> Curves;
        Vector3 LastEuler;
        uint32_t LastVersion = 0;
        bool HasLast = false;
    };
    struct Binding {
        const AnimationClip* Clip = nullptr;
        std::vector<Target> Targets;
    };
    struct Layer {
        int State = 0;
        double Time = 0;
        bool Entering = true;
        // The update's window in normalized time, for exit times on loops.
        double PrevNormalized = 0;
        bool EnteredThisUpdate = false;
        int PendingState = -1;
        float PendingTime = 0;
        AnimatorStateInfo Info;
    };
    struct Fired {
        const AnimationClip* Clip;
        const AnimationEvent* Event;
    };

    bool Running(const char* what, std::string_view name) const;
    int FindParam(std::string_view name, AnimatorControllerParameterType type, const char* what) const;
    void Restart();
    float ClipLength(const AnimatorState& s) const;
    void ApplyPose(const AnimatorState& s, double time);
    Binding& BindingFor(const AnimationClip& clip);
    void CollectEvents(const AnimatorState& s, double prev, double now, bool inclusiveStart,
                       std::vector<Fired>& out) const;
    bool Holds(const AnimatorTransition& t, const Layer& layer) const;
    void Consume(const AnimatorTransition& t);
    void UpdateInfo(Layer& layer);

    std::shared_ptr<AnimatorController> _controller;
    std::vector<Param> _params;
    std::vector<Layer> _layers;
    std::vector<Binding> _bindings;
    std::vector<Fired> _fired;
};

} // namespace engine
