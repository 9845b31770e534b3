/*
 * Runs the flight of a key into this slot and switches the slot's own key object on at the end.
 * The flying object and the lit key are separate: PlaceKey moves the first, ActivateKey shows the
 * second. _moveTween remembers the latest flight, so that the next PlaceKey can complete it first.
 */
#include "screens/Overlays/Rect3DOverlayUIElements/KeySlotRect3DOverlayUIElement.h"

#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "game/Utilities/LTweenExtension.h"

namespace UI::Overlays::Rect3DOverlayUIElements {

void KeySlotRect3DOverlayUIElement::ActivateKey() {
    if (auto* key = _activeKey.Get()) key->SetActive(true);
}

void KeySlotRect3DOverlayUIElement::DeActivateKey() {
    if (auto* key = _activeKey.Get()) key->SetActive(false);
}

bool KeySlotRect3DOverlayUIElement::IsLit() const {
    auto* key = _activeKey.Get();
    return key && key->ActiveSelf();
}

// Distance 4 takes 2 seconds and distance 9 takes 3, so longer flights are faster on average. The
// max keeps a negative distance from giving NaN.
float KeySlotRect3DOverlayUIElement::FlightSeconds(float distance) {
    return engine::Mathf::Sqrt(std::max(0.0f, distance));
}

void KeySlotRect3DOverlayUIElement::PlaceKey(engine::GameObject* keyObject,
                                             std::function<void()> onComplete) {
    // Without a key there is no flight, and onComplete is not called.
    if (!keyObject) return;
    // The earlier key lands now and lights the slot.
    _moveTween.Cancel(true);
    // The target is read once; a slot that is moved during the flight does not redirect the key.
    engine::Vector3 target = GetTransform()->Position();
    float time = FlightSeconds(engine::Vector3::Distance(keyObject->GetTransform()->Position(), target));
    engine::Ref<KeySlotRect3DOverlayUIElement> self(this);
    engine::TweenHandle flight =
        engine::Tween::Move(engine::Ref<engine::Transform>(keyObject->GetTransform()), target, time)
            .SetEase(engine::Ease::InBack)
            .SetIgnoreTimeScale(true)
            .AddOnComplete([self, onComplete] {
                // The caller's callback comes first, so it still finds the slot as it was before
                // this key lit it.
                if (onComplete) onComplete();
                if (auto* slot = self.Get()) slot->ActivateKey();
            });
    // Kept so that the Cancel above can reach this flight when another key is sent.
    _moveTween = Utilities::LTweenExtension::GetWrapped(flight, keyObject);
}

} // namespace UI::Overlays::Rect3DOverlayUIElements
