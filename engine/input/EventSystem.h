#pragma once
// The pointer event system, run in the pointer phase over the touch list.
// Per pointer:
//   press    raycast; the hovered chain is entered; Down goes to the press
//            target (nearest down handler, else nearest click handler);
//            the drag and click targets are fixed here.
//   move     raycast; the hovered chain is updated (exits deepest first,
//            then enters); once the movement from the press exceeds
//            DragThreshold, BeginDrag and then Drag go to the drag target
//            in every frame the pointer moved, wherever it is.
//   release  raycast again; Up to the press target; Click when the release
//            point resolves to the same click target (never for a canceled
//            touch); EndDrag if dragging; the hovered chain is exited.
// Pointers are independent. Objects being destroyed or inactive in the
// hierarchy get nothing, whatever they were given at the press.
// Raycasters report hits (RaycastResult); the first after ordering wins,
// so a transparent raycast target still blocks what lies below it.
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/RaycastResult.h"

#include <vector>

namespace engine {

class EventSystem {
public:
    // Movement from the press, in pixels, that must be exceeded before a drag starts.
    static inline float DragThreshold = 0.0f;
    // Off: no raycasts or deliveries (presses in flight are released without a click).
    static inline bool Enabled = true;

    // The pointer phase.
    static void Process();

    // Not owned; a raycaster removes itself before it dies.
    static void AddRaycaster(PointerRaycaster* raycaster);
    static void RemoveRaycaster(PointerRaycaster* raycaster);
    // Every hit under the point, in delivery order.
    static void RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& out);
    static bool Before(const RaycastResult& a, const RaycastResult& b);

    // Delivers straight to the target's enabled components of that kind, in
    // component order (no search upward), when the target is live and active.
    // True when one took it.
    static bool Send(PointerEventKind kind, GameObject* target, const PointerEventData& data);
    // The nearest of the object and its ancestors with an enabled component of the kind.
    static GameObject* FindHandler(PointerEventKind kind, GameObject* from);
    static bool HasHandler(PointerEventKind kind, const GameObject* object);

    // The record of a pointer id; null before its first press.
    static PointerEventData* GetPointerData(int pointerId);
    static bool IsPointerOverGameObject(int pointerId);

    // Drops every pointer record; raycasters stay registered (tests).
    static void Reset();
};

} // namespace engine
