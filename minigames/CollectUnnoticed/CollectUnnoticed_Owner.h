#pragma once
// The shop owner's looks behind him. 0.5 s after Init, and after each look,
// one of his _animVariationCount look clips is fired ("LookBehind1", ...).
// The clips' event "Warning" says he now faces the thief; any other event
// says the turn back has ended, which schedules the next look after
// _startOverDelay + [1, 2] s. Suspecting holds the next look back; completed
// ends the cycle. The draws come from a seeded stream.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/RandomStream.h"
#include "game/Relays/AnimEventTriggerDetector.h"

#include <cstdint>
#include <string>

class CollectUnnoticed_Owner : public engine::Component {
public:
    static constexpr float FirstLookDelay = 0.5f;
    // "LookBehind1", "LookBehind2", ...
    static std::string LookTrigger(int n) { return "LookBehind" + std::to_string(n); }

    engine::Event<> OwnerLooking;
    engine::Event<> OwnerSafe;

    void Init();
    void StartLookingSequence(float delay);
    void EvaluateEvent(const std::string& state);
    void Suspect();
    void RemoveSuspect();
    void Completed();
    void OnThiefCaught();

    bool IsSuspecting() const { return _suspecting; }
    bool IsCompleted() const { return _completed; }
    bool HasPendingLook() const { return _tween != 0; }
    float LastDelay() const { return _lastDelay; }
    // The trigger the last look fired ("" before the first).
    const std::string& LastLook() const { return _lastLook; }

    void OnDestroy() override;

    // ---- Template data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEvent;
    engine::Ref<engine::GameObject> _suspectSign;
    float _startOverDelay = 1.0f;
    int _animVariationCount = 2;
    std::uint32_t _seed = 1;

private:
    void CancelLook();
    void Look();

    engine::RandomStream _random;
    bool _suspecting = false;
    bool _completed = false;
    std::uint64_t _tween = 0;
    float _lastDelay = 0;
    std::string _lastLook;
};
