#pragma once
// A three-dimensional element laid out inside the overlay camera's
// rectangle like a screen element: it hangs on an anchor of the rectangle
// (0 left/bottom to 1 right/top), its pivot sits at the anchor plus the
// offset, and the element keeps its own z.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace UI::Overlays::Rect3DOverlayUIElements {

class Rect3DOverlayUIElement : public engine::Component {
public:
    static inline const engine::Vector2 HalfVector{0.5f, 0.5f};

    void UpdatePositionInWorldRect(const engine::Vector3& topLeftCorner,
                                   const engine::Vector3& bottomRightCorner);

    void Awake() override;
    engine::Vector2 DefaultSize() const { return _defaultSize; }

    // Scene data: position is the pivot's offset from the anchor point, size the extent (world units).
    engine::Rect RectTransform{0, 0, 1, 1};
    engine::Vector2 Anchor = HalfVector;
    engine::Vector2 Pivot = HalfVector;

private:
    engine::Vector2 _defaultSize{1, 1};
};

} // namespace UI::Overlays::Rect3DOverlayUIElements
