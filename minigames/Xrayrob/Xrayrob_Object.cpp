/*
 * Tracks a theft with two flags and drives the animator's triggers from them; the relay's
 * animation event completes it through StealObject.
 */
#include "minigames/Xrayrob/Xrayrob_Object.h"

void Xrayrob_Object::Awake() {
    _isStolen = false;
    _progressStarted = false;
    if (auto* relay = _animEvent.Get())
        relay->AnimEventOccuredNonParam.Attach(this, &Xrayrob_Object::StealObject);
}

void Xrayrob_Object::StartProgress() {
    if (_progressStarted || _isStolen) return;
    _progressStarted = true;
    if (auto* animator = _animator.Get()) {
        // Clears an Idle trigger still pending from a stop, which could otherwise pull the
        // animation back.
        animator->ResetTrigger("Idle");
        animator->SetTrigger("Start");
    }
}

void Xrayrob_Object::StopProgress() {
    if (!_progressStarted || _isStolen) return;
    _progressStarted = false;
    if (auto* animator = _animator.Get()) animator->SetTrigger("Idle");
}

void Xrayrob_Object::StealObject() {
    // Listeners run before the flag is set, so IsStolen is still false for them.
    ItemStolen.Raise();
    _isStolen = true;
    if (auto* animator = _animator.Get()) animator->SetTrigger("Done");
}
