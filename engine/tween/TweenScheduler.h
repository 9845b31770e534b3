#pragma once
// Engine-internal: the tween records and their scheduler, shared by Tween and
// TweenHandle. Game code uses Tween.h.
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::tween_detail {

// What a tween writes to.
enum class Target : uint8_t {
    Call,          // nothing: a delayed call
    Value,         // only the update callback
    Property,      // Read at the start, Write each advance
    Position,      // world position (Axis: one component, or -1 for all)
    LocalPosition, //
    Euler,         // world Euler angles
    LocalEuler,    //
    Scale,         // local scale
    Around,        // angle about a world axis, applied to the start rotation
    AroundLocal,   // angle about an axis in the object's own frame
};

struct Record {
    uint64_t Id = 0;
    double Waited = 0;  // delay time passed
    double Elapsed = 0; // time into the current leg
    float Delay = 0;
    float Duration = 0;
    int32_t Legs = 1; // 0: endless
    int32_t Leg = 0;
    Target Kind = Target::Call;
    Ease EaseKind = Ease::Linear;
    uint8_t Dims = 0; // 0 call, 1 float, 2 Vector2, 3 Vector3, 4 Color
    int8_t Axis = -1;
    bool Started = false;
    bool Paused = false;
    bool Dead = false;
    bool IgnoreTimeScale = false;
    bool PingPong = false;
    bool CompleteOnRepeat = false;
    bool FromSet = false;
    // Bumped by SetOnComplete and SetOnUpdate, so a callback that replaces
    // itself is not undone when the running one is put back.
    uint32_t CompletionsVersion = 0;
    uint32_t UpdateVersion = 0;
    float From[4] = {};
    float To[4] = {};
    // Euler targets: the whole start triple; Around targets: the start rotation.
    float Base[4] = {};
    Vector3 AroundAxis;
    // The host; for transform targets it is the GameObject whose transform moves.
    Ref<Object> Host;
    uint64_t HostKey = 0; // the host's InstanceId; 0 for the persistent host
    std::shared_ptr<const AnimationCurve> Curve;
    std::function<void(float*)> Read;
    std::function<void(const float*)> Write;
    // The value and the eased fraction.
    std::function<void(const float*, float)> OnUpdate;
    std::vector<std::function<void()>> Completions;
};

class Scheduler {
public:
    static Scheduler& Instance();

    // A new record, waiting for the next Tweens phase. The pointer is good until
    // the next Create; the caller fills it in at once.
    Record* Create(Target kind, uint8_t dims, float duration, Ref<Object> host, uint64_t hostKey);
    // A scheduled record, or null (finished, cancelled, unknown).
    Record* Find(uint64_t id);

    void Step();
    void Cancel(uint64_t id, bool callOnComplete);
    // Ids of the scheduled tweens of these hosts, in creation order.
    std::vector<uint64_t> IdsOf(const std::vector<uint64_t>& hostKeys) const;
    bool HasAny(uint64_t hostKey) const;
    std::vector<uint64_t> AllIds() const;
    size_t Count() const { return _count; }
    void Reset();
    void OnDestroyed(Object& object);

private:
    // host: the live host, resolved once per advance (null for the persistent one).
    // Within one advance it stays alive: Destroy is deferred to the destroy phase.
    void Advance(Record& r, double dt, Object* host);
    void Begin(Record& r, Object* host);
    void EndLeg(Record& r, Object* host);
    void Emit(Record& r, float eased, Object* host);
    void Apply(Record& r, const float* v, Object* host);
    // Marks dead and forgets the host link; false if it already was dead.
    bool Kill(Record& r);
    // Runs the completions, moved out first so a completion may change them.
    void RunCompletions(uint64_t id, std::vector<std::function<void()>> list, bool restore);
    void Unindex(uint64_t hostKey, uint64_t id);
    void Fail(Record& r, const char* what, const char* why);
    static Record* Search(std::vector<Record>& list, uint64_t id);

    std::vector<Record> _active;  // creation order, so sorted by id
    std::vector<Record> _pending; // made since the last phase began
    std::unordered_map<uint64_t, std::vector<uint64_t>> _byHost;
    uint64_t _nextId = 1;
    size_t _count = 0;
    bool _stepping = false;
};

} // namespace engine::tween_detail
