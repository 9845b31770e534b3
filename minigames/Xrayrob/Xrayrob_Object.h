#pragma once
// One stealable object of the room. The ray starts and stops its stealing
// animation; the animation's own event at its end makes it stolen, so the
// time to steal is the authored clip's length, not the ring's.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Relays/AnimEventTriggerDetector.h"

class Xrayrob_Object : public engine::Component {
public:
    // The physics layer every stealable object's collider is on.
    static constexpr int ObjectLayer = 10;

    engine::Event<> ItemStolen;

    void Awake() override;

    // Ignored when already started or stolen.
    void StartProgress();
    // Only when started and not stolen.
    void StopProgress();
    void StealObject();

    bool IsStolen() const { return _isStolen; }
    bool ProgressStarted() const { return _progressStarted; }

    // ---- Template data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEvent;

private:
    bool _isStolen = false;
    bool _progressStarted = false;
};
