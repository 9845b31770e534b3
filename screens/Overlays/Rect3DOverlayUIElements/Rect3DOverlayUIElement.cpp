/*
 * Places an object by its anchor and pivot inside a world rectangle given by two opposite corners,
 * and records the authored size once at Awake.
 */
#include "screens/Overlays/Rect3DOverlayUIElements/Rect3DOverlayUIElement.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace UI::Overlays::Rect3DOverlayUIElements {

void Rect3DOverlayUIElement::Awake() {
    _defaultSize = engine::Vector2(RectTransform.width, RectTransform.height);
}

void Rect3DOverlayUIElement::UpdatePositionInWorldRect(const engine::Vector3& topLeft,
                                                       const engine::Vector3& bottomRight) {
    float ax = engine::Mathf::Lerp(topLeft.x, bottomRight.x, Anchor.x);
    float ay = engine::Mathf::Lerp(bottomRight.y, topLeft.y, Anchor.y);
    // The position set is the element's centre: with width 2 and Pivot.x 0, it lands 1 to the
    // right of anchor plus offset.
    float x = ax + RectTransform.x + RectTransform.width * (0.5f - Pivot.x);
    float y = ay + RectTransform.y + RectTransform.height * (0.5f - Pivot.y);
    engine::Transform* t = GetTransform();
    t->SetPosition(engine::Vector3(x, y, t->Position().z));
}

} // namespace UI::Overlays::Rect3DOverlayUIElements
