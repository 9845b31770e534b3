#pragma once
// The key bubble: a translucent bubble with a key inside. A tap pops it
// once; so does the level's end when the player did not (PopIfNotPopped of
// its overlay). Popped carries the bubble to the key manager, which flies
// the key into the key slots. Whenever its object becomes active it is
// reset: key shown, tappable, wandering from where it stands.
#include "engine/core/Event.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedBubbleUIElement.h"

#include <string_view>
#include <vector>

namespace UI::Overlays::Floating3DItemOverlayUIElements {

class Floating3DRewardedKeyBubbleUIElement : public Floating3DRewardedBubbleUIElement {
public:
    static constexpr std::string_view ResetTrigger = "Reset";
    static constexpr std::string_view PopTrigger = "Pop";
    static constexpr std::string_view PopEvent = "GD_KeyBalloon_Pop";

    static inline engine::Event<Floating3DItemOverlayUIElement*> Popped;

    void ResetBubble();
    // isInGamePop: the player tapped it (true) or the game popped it at level end (false).
    void Pop(bool isInGamePop);

    engine::GameObject* KeyObject() const { return _keyObject.Get(); }
    bool IsInGamePopped() const { return _isInGamePopped; }
    void SetIsInGamePopped(bool popped) { _isInGamePopped = popped; }

    void Awake() override;
    void OnEnable() override;

    // Scene data.
    engine::Ref<engine::GameObject> _keyObject;

protected:
    void OnTappedOnTheItem() override;

private:
    void OnAnimEventOccuredNonParam() {}

    bool _isInGamePopped = false;
};

} // namespace UI::Overlays::Floating3DItemOverlayUIElements
