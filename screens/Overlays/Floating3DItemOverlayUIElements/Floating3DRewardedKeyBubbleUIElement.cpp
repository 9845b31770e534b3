/*
 * Carries the bubble through one round at a time. OnEnable arms it through ResetBubble, then
 * either a tap or a direct call of Pop ends the round. A tap is filtered by _blocked, while Pop
 * itself does not look at that flag.
 */
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedKeyBubbleUIElement.h"

#include "engine/core/GameObject.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/BubbleAnalytics.h"

namespace UI::Overlays::Floating3DItemOverlayUIElements {

void Floating3DRewardedKeyBubbleUIElement::Awake() {
    if (auto* detector = _animEventTriggerDetector.Get())
        detector->AnimEventOccuredNonParam.Attach(
            this, &Floating3DRewardedKeyBubbleUIElement::OnAnimEventOccuredNonParam);
}

void Floating3DRewardedKeyBubbleUIElement::OnEnable() {
    ResetBubble();
}

void Floating3DRewardedKeyBubbleUIElement::ResetBubble() {
    StartFloating();
    if (auto* key = _keyObject.Get()) key->SetActive(true);
    _blocked = false;
    _isInGamePopped = false;
    // The trigger is sent only to an animator that is active and enabled; the rest of the reset
    // happens either way.
    if (auto* animator = _animator.Get(); animator && animator->IsActiveAndEnabled())
        animator->SetTrigger(ResetTrigger);
    SwitchColliders(true);
}

void Floating3DRewardedKeyBubbleUIElement::OnTappedOnTheItem() {
    if (_blocked) return;
    // Set before Pop, so a further tap returns at once until ResetBubble clears it.
    _blocked = true;
    Pop(true);
}

void Floating3DRewardedKeyBubbleUIElement::Pop(bool isInGamePop) {
    _isInGamePopped = isInGamePop;
    auto parameters = BubbleEventParameters();
    parameters.Set("DuringLevel", isInGamePop ? 1 : 0);
    SendBubbleEvent(PopEvent, parameters);
    StopFloating();
    SwitchColliders(false);
    Fire(PopTrigger);
    // Raised last: subscribers find the floating stopped, the colliders off and IsInGamePopped
    // already set.
    Popped.Raise(this);
}

} // namespace UI::Overlays::Floating3DItemOverlayUIElements
