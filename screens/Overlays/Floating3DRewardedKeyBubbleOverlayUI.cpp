/*
 * Gives the key manager two commands on the bubble, reset and pop, both of which reach it through
 * KeyBubble.
 */
#include "screens/Overlays/Floating3DRewardedKeyBubbleOverlayUI.h"

#include "engine/log/Log.h"

namespace UI::Overlays {

Floating3DItemOverlayUIElements::Floating3DRewardedKeyBubbleUIElement*
Floating3DRewardedKeyBubbleOverlayUI::KeyBubble() const {
    // Null when the overlay has no element or one of another class, so callers must check the
    // result.
    return dynamic_cast<Floating3DItemOverlayUIElements::Floating3DRewardedKeyBubbleUIElement*>(
        Floating3DItemOverlayUiElement.Get());
}

void Floating3DRewardedKeyBubbleOverlayUI::ResetBubble() {
    if (auto* bubble = KeyBubble()) bubble->ResetBubble();
}

bool Floating3DRewardedKeyBubbleOverlayUI::PopIfNotPopped() {
    auto* bubble = KeyBubble();
    if (!bubble) {
        engine::Log::Error("Floating3DRewardedKeyBubbleOverlayUI: no key bubble to pop");
        return false;
    }
    // Pop(true) sets this flag and ResetBubble clears it, so the answer concerns the current
    // round.
    if (bubble->IsInGamePopped()) return false;
    bubble->Pop(false);
    return true;
}

} // namespace UI::Overlays
