#pragma once
// One key slot: dark, or lit while it holds a key. A key flies in on
// unscaled time in √distance seconds with an in-back ease and lights the
// slot as it lands; a second key sent before the first landed makes the
// first land at once.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Utilities/TweenWrapper.h"
#include "screens/Overlays/Rect3DOverlayUIElements/Rect3DOverlayUIElement.h"

#include <functional>

namespace UI::Overlays::Rect3DOverlayUIElements {

class KeySlotRect3DOverlayUIElement : public Rect3DOverlayUIElement {
public:
    void ActivateKey();
    void DeActivateKey();
    bool IsLit() const;
    void PlaceKey(engine::GameObject* keyObject, std::function<void()> onComplete);
    // Seconds a flight of that many world units takes.
    static float FlightSeconds(float distance);

    const Utilities::TweenWrapper& MoveTween() const { return _moveTween; }

    // Scene data.
    engine::Ref<engine::GameObject> _activeKey;

private:
    Utilities::TweenWrapper _moveTween;
};

} // namespace UI::Overlays::Rect3DOverlayUIElements
