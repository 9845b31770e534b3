#pragma once
// The owner's watch. 3 s after Init he turns ("Warning" trigger), and after
// _minSafeDelay + [0, 1] s turns back ("Safe"); his clips' event "Warning"
// says he now faces the room, any other event that the turn back has ended,
// which starts the next look after _minWarningDelay + [1, 2] s. Suspecting
// freezes the cycle; completed ends it. The draws come from a seeded stream.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/RandomStream.h"
#include "game/Relays/AnimEventTriggerDetector.h"

#include <cstdint>
#include <string>

class StealData_Owner : public engine::Component {
public:
    engine::Event<> OwnerLooking;
    engine::Event<> OwnerSafe;

    void Init();
    void StartLookingSequence(float delay);
    void StartSafeSequence(float delay);
    void EvaluateEvent(const std::string& state);
    void Suspect();
    void RemoveSuspect();
    void Completed();
    void OnThiefCaught();
    // Stops both pending turns (without running them).
    void CancelSequences();

    bool IsSuspecting() const { return _suspecting; }
    bool IsCompleted() const { return _completed; }
    bool HasPendingLook() const { return _lookingTween != 0; }
    bool HasPendingSafe() const { return _safeTween != 0; }
    // Seconds of the last delay handed to either sequence.
    float LastDelay() const { return _lastDelay; }
    void SetSeed(std::uint32_t seed) { _random.InitState(seed); }

    void OnDestroy() override;

    // ---- Template data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventDetector;
    engine::Ref<engine::GameObject> _suspectSign;
    float _minSafeDelay = 1.5f;
    float _minWarningDelay = 1.0f;
    std::uint32_t _seed = 1;

private:
    void Look();
    void TurnBack();

    engine::RandomStream _random;
    bool _suspecting = false;
    bool _completed = false;
    std::uint64_t _safeTween = 0;
    std::uint64_t _lookingTween = 0;
    float _lastDelay = 0;
};
