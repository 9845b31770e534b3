#pragma once
// Base of everything a canvas draws. A graphic draws when it is enabled, its
// object is active and it sits under an enabled canvas; later siblings draw
// on top. RaycastTarget false still draws but is never hit; a transparent
// raycast target is still hit, so it blocks what lies below it.
// The drawn colour is Color times the state tint (buttons set it) times the
// alpha of the canvas groups above.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/UIMesh.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class Canvas;

class Graphic : public Component {
public:
    engine::Color Color = engine::Color::White();
    bool RaycastTarget = true;

    RectTransform* GetRectTransform() const;
    // The nearest canvas above (or on) the object.
    Canvas* GetCanvas() const;

    // Set by selectables (button state colours); multiplies Color when drawn.
    engine::Color Tint() const { return _tint; }
    void SetTint(const engine::Color& tint) { _tint = tint; }

    // Geometry in local space; rebuilt at each draw except where a subclass caches.
    virtual void PopulateMesh(UIMesh& mesh);
    // Local point (RectTransform space) test after the rect test passed.
    virtual bool HitTest(const Vector2& localPoint) const;

    // Enabled, active, not being destroyed.
    bool ShouldDraw() const;

private:
    engine::Color _tint = engine::Color::White();
    mutable const Transform* _rtOf = nullptr;
    mutable RectTransform* _rt = nullptr;
};

} // namespace engine::ui
