/*
 * Attaches to the animation relay before opening, fires the trigger after it and detaches before
 * closing. The order matters: listening starts before the animation can report its end. Events
 * with other tags are ignored.
 */
#include "screens/Transition/TransitionAnimationUI.h"

namespace UI::Transition {

void TransitionAnimationUI::OnBeforeOpen(const std::any&) {
    if (auto* relay = _animEventTriggerDetector.Get())
        relay->AnimEventOccured.Attach(this, &TransitionAnimationUI::OnAnimEventOccured);
}

void TransitionAnimationUI::OnAfterOpen(const std::any&) {
    if (auto* animator = _animator.Get()) animator->SetTrigger(PlayTrigger);
}

void TransitionAnimationUI::OnBeforeClose() {
    if (auto* relay = _animEventTriggerDetector.Get())
        relay->AnimEventOccured.Detach(this, &TransitionAnimationUI::OnAnimEventOccured);
}

void TransitionAnimationUI::OnAnimEventOccured(std::string tag) {
    if (tag == AnimFinishEvent) Close();
}

} // namespace UI::Transition
