#pragma once
// What the key and the money bubble share: an animator whose "Hit" plays
// as a leg ends on an edge, its animation-event relay, the colliders that
// switch together when it pops, and the block that makes it ignore taps.
#include "engine/anim/Animator.h"
#include "engine/physics3d/Collider.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DItemOverlayUIElement.h"

#include <string_view>
#include <vector>

namespace UI::Overlays::Floating3DItemOverlayUIElements {

class Floating3DRewardedBubbleUIElement : public Floating3DItemOverlayUIElement {
public:
    static constexpr std::string_view HitTrigger = "Hit";

    bool IsBlocked() const { return _blocked; }

    // Scene data.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTriggerDetector;
    std::vector<engine::Ref<engine::Collider>> _colliders;

protected:
    void OnHitToBorder() override { Fire(HitTrigger); }
    void Fire(std::string_view trigger) {
        if (auto* animator = _animator.Get()) animator->SetTrigger(trigger);
    }
    void SwitchColliders(bool enabled) {
        for (auto& c : _colliders)
            if (auto* collider = c.Get()) collider->SetEnabled(enabled);
    }

    bool _blocked = false;
};

} // namespace UI::Overlays::Floating3DItemOverlayUIElements
