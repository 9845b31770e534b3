/*
 * Supplies what a drawable component does by default: an untextured quad over the whole rect, and
 * a hit test that accepts every point.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
    const Transform* t = GetTransform();
    // The cast is repeated only when the object's transform pointer changes; a null result is
    // remembered too.
    if (t != _rtOf) {
        _rtOf = t;
        _rt = dynamic_cast<RectTransform*>(const_cast<Transform*>(t));
    }
    return _rt;
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    mesh.AddQuad(rt->Rect(), Rect(0, 0, 1, 1), Color, nullptr);
}

bool Graphic::HitTest(const Vector2&) const {
    return true;
}

bool Graphic::ShouldDraw() const {
    return IsActiveAndEnabled() && !IsDestroying();
}

} // namespace engine::ui
