/*
 * Runs the owner's look cycle: a delayed call triggers a look animation, the animation's events
 * come back through EvaluateEvent, and the safe event schedules the next look. Suspicion holds the
 * cycle and RemoveSuspect restarts it; _completed stops it until the next Init.
 */
#include "minigames/CollectUnnoticed/CollectUnnoticed_Owner.h"

#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

void CollectUnnoticed_Owner::Init() {
    _suspecting = false;
    _completed = false;
    _lastLook.clear();
    // Reseeding makes each Init with the same seed draw the same random numbers.
    _random.InitState(_seed);
    if (auto* sign = _suspectSign.Get()) sign->SetActive(false);
    if (auto* relay = _animEvent.Get()) {
        relay->AnimEventOccured.Detach(this, &CollectUnnoticed_Owner::EvaluateEvent);
        relay->AnimEventOccured.Attach(this, &CollectUnnoticed_Owner::EvaluateEvent);
    }
    StartLookingSequence(FirstLookDelay);
}

void CollectUnnoticed_Owner::OnDestroy() {
    if (auto* relay = _animEvent.Get())
        relay->AnimEventOccured.Detach(this, &CollectUnnoticed_Owner::EvaluateEvent);
}

void CollectUnnoticed_Owner::CancelLook() {
    if (_tween) engine::Tween::Cancel(_tween);
    _tween = 0;
}

void CollectUnnoticed_Owner::StartLookingSequence(float delay) {
    // Keeps at most one look pending; the newest delay replaces the older one.
    CancelLook();
    _lastDelay = delay;
    _tween = engine::Tween::DelayedCall(engine::Ref<engine::Object>(this), delay, [this] {
                 // Zero means nothing is pending, so CancelLook will not cancel a call that has
                 // already run.
                 _tween = 0;
                 Look();
             }).Id();
}

void CollectUnnoticed_Owner::Look() {
    if (_suspecting || _completed) return;
    int count = std::max(1, _animVariationCount);
    // With 3 variations the range is 1 to 3.99, so the floor gives 1, 2 or 3 with almost equal
    // chances.
    int n = int(std::floor(_random.Range(1.0f, float(count) + 0.99f)));
    n = std::clamp(n, 1, count);
    _lastLook = LookTrigger(n);
    if (auto* a = _animator.Get()) {
        // Clears triggers left over from earlier looks, so only the new one is set.
        for (int i = 1; i <= count; ++i)
            a->ResetTrigger(LookTrigger(i));
        a->SetTrigger(_lastLook);
    }
}

void CollectUnnoticed_Owner::EvaluateEvent(const std::string& state) {
    if (state == "Warning") {
        OwnerLooking.Raise();
        return;
    }
    // Every state other than "Warning" counts as safe, but after the end it neither raises the
    // event nor schedules a look.
    if (_completed) return;
    OwnerSafe.Raise();
    StartLookingSequence(_startOverDelay + _random.Range(1.0f, 2.0f));
}

void CollectUnnoticed_Owner::Suspect() {
    if (auto* sign = _suspectSign.Get()) sign->SetActive(true);
    _suspecting = true;
}

void CollectUnnoticed_Owner::RemoveSuspect() {
    if (auto* sign = _suspectSign.Get()) sign->SetActive(false);
    _suspecting = false;
    // Needed because a look that came due during suspicion returned without scheduling another.
    if (!_completed) StartLookingSequence(_startOverDelay);
}

void CollectUnnoticed_Owner::Completed() {
    if (auto* sign = _suspectSign.Get()) sign->SetActive(false);
    _completed = true;
    CancelLook();
}

void CollectUnnoticed_Owner::OnThiefCaught() {
    CancelLook();
    _completed = true;
    if (auto* a = _animator.Get()) a->SetTrigger("Busted");
}
