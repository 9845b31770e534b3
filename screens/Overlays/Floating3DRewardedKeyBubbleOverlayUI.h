#pragma once
// The key bubble's overlay (type 1): the key manager resets it on key levels
// and, at the level's end, pops the bubble the player left alone.
#include "screens/Overlays/Floating3DItemOverlayUI.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedKeyBubbleUIElement.h"

namespace UI::Overlays {

class Floating3DRewardedKeyBubbleOverlayUI : public Floating3DItemOverlayUI {
public:
    void ResetBubble();
    // False when the player popped it; otherwise pops it for the game and is true.
    bool PopIfNotPopped();

    Floating3DItemOverlayUIElements::Floating3DRewardedKeyBubbleUIElement* KeyBubble() const;
};

} // namespace UI::Overlays
