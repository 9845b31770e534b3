#pragma once
// The event system's record of one pointer (touch id). It lives from the
// first press of that id on; between presses it keeps LastPress, so code that
// looks at a touch in its release frame still finds what it pressed.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/RaycastResult.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class PointerEventData {
public:
    int PointerId = -1;
    Vector2 Position;
    // Movement since the previous delivery of this kind of event.
    Vector2 Delta;
    Vector2 PressPosition;
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    // The object that took the press (a down handler, else a click handler).
    Ref<GameObject> PointerPress;
    Ref<GameObject> LastPress;
    // The drag handler chosen at the press.
    Ref<GameObject> PointerDrag;
    // The click handler chosen at the press.
    Ref<GameObject> PointerClick;
    // The object hit at the press, handler or not.
    Ref<GameObject> RawPointerPress;
    bool Dragging = false;
    bool IsPressed = false;
    // The hovered chain: the hit and its ancestors, deepest first.
    std::vector<Ref<GameObject>> Hovered;

    GameObject* PointerEnter() const { return Hovered.empty() ? nullptr : Hovered.front().Get(); }
    // Where the last drag delivery happened (the press point before one).
    Vector2 LastDeliveredPosition;
};

} // namespace engine
