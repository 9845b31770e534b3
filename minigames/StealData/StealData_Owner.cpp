/*
 * Runs a timer loop that turns the owner towards the room and back. Look and TurnBack each set an
 * animator trigger and schedule the other, while the clips' events, arriving through
 * EvaluateEvent, tell listeners where he faces. Init must run first, as it subscribes to those
 * events and starts the loop.
 */
#include "minigames/StealData/StealData_Owner.h"

#include "engine/tween/Tween.h"
#include "minigames/StealData/StealDataVariant.h"

void StealData_Owner::Init() {
    _suspecting = false;
    _completed = false;
    // Restarts the draws from _seed, so a seed set earlier through SetSeed no longer counts.
    _random.InitState(_seed);
    if (auto* sign = _suspectSign.Get()) sign->SetActive(false);
    if (auto* relay = _animEventDetector.Get()) {
        relay->AnimEventOccured.Detach(this, &StealData_Owner::EvaluateEvent);
        relay->AnimEventOccured.Attach(this, &StealData_Owner::EvaluateEvent);
    }
    StartLookingSequence(StealDataVariant::FirstLookDelay);
}

void StealData_Owner::OnDestroy() {
    if (auto* relay = _animEventDetector.Get())
        relay->AnimEventOccured.Detach(this, &StealData_Owner::EvaluateEvent);
}

void StealData_Owner::CancelSequences() {
    if (_safeTween) engine::Tween::Cancel(_safeTween);
    if (_lookingTween) engine::Tween::Cancel(_lookingTween);
    _safeTween = _lookingTween = 0;
}

// Cancels both calls first, so at most one turn is pending, whichever sequence was started last.
void StealData_Owner::StartLookingSequence(float delay) {
    CancelSequences();
    _lastDelay = delay;
    _lookingTween = engine::Tween::DelayedCall(engine::Ref<engine::Object>(this), delay, [this] {
                        // Zeroed before Look, whose StartSafeSequence would otherwise cancel the
                        // call that is just running.
                        _lookingTween = 0;
                        Look();
                    }).Id();
}

void StealData_Owner::StartSafeSequence(float delay) {
    CancelSequences();
    _lastDelay = delay;
    _safeTween = engine::Tween::DelayedCall(engine::Ref<engine::Object>(this), delay, [this] {
                     _safeTween = 0;
                     TurnBack();
                 }).Id();
}

void StealData_Owner::Look() {
    if (_suspecting || _completed) return;
    if (auto* a = _animator.Get()) {
        a->ResetTrigger("Warning");
        a->ResetTrigger("Safe");
        a->SetTrigger("Warning");
    }
    StartSafeSequence(_minSafeDelay + _random.Range(0.0f, 1.0f));
}

void StealData_Owner::TurnBack() {
    if (_suspecting || _completed) return;
    if (auto* a = _animator.Get()) {
        a->ResetTrigger("Warning");
        a->ResetTrigger("Safe");
        a->SetTrigger("Safe");
    }
    // A provisional look: with the defaults it comes in 1 s, unless the clip's event arrives
    // sooner and replaces it with one 2 to 3 s after the event.
    StartLookingSequence(_minWarningDelay);
}

void StealData_Owner::EvaluateEvent(const std::string& state) {
    if (state == "Warning") {
        OwnerLooking.Raise();
        return;
    }
    if (_completed) return;
    OwnerSafe.Raise();
    StartLookingSequence(_minWarningDelay + _random.Range(1.0f, 2.0f));
}

// Pending calls stay scheduled, but Look and TurnBack return while he suspects and schedule
// nothing further, so the loop stands still until RemoveSuspect starts it again.
void StealData_Owner::Suspect() {
    if (auto* sign = _suspectSign.Get()) sign->SetActive(true);
    _suspecting = true;
}

void StealData_Owner::RemoveSuspect() {
    if (auto* sign = _suspectSign.Get()) sign->SetActive(false);
    _suspecting = false;
    StartSafeSequence(_minSafeDelay + _random.Range(0.0f, 1.0f));
}

void StealData_Owner::Completed() {
    _completed = true;
    CancelSequences();
}

void StealData_Owner::OnThiefCaught() {
    if (_completed) return;
    CancelSequences();
    _completed = true;
    if (auto* a = _animator.Get()) a->SetTrigger("Busted");
}
