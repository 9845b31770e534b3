#pragma once
// One object under a screen point, as a pointer raycaster reports it. The
// event system orders results by the keys below (EventSystem::Before):
//   overlay UI first (Group 0), latest drawn first;
//   then cameras (Group 1) by Depth, highest first, ties the later camera first;
//   within a camera its camera-space canvases (Kind 0: SortingOrder high
//   first, then plane distance, then latest drawn), then everything in the
//   world (Kind 1: world-space canvases and colliders) by distance.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

struct RaycastResult {
    Ref<GameObject> Target;
    float Distance = 0;
    Vector3 WorldPosition;
    Vector3 WorldNormal;
    Vector2 ScreenPosition;

    int Group = 0;
    float CameraDepth = 0;
    uint64_t CameraOrder = 0;
    int Kind = 0;
    int SortingOrder = 0;
    // Position in the UI draw order; larger draws later (on top).
    int64_t DrawOrder = 0;

    bool IsValid() const { return Target.IsUsable(); }
    GameObject* Object() const { return Target.Get(); }
};

// Finds what lies under a screen point; the UI and the physics raycasters
// implement it and register with the event system.
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    virtual void Raycast(const Vector2& screenPosition, std::vector<RaycastResult>& out) = 0;
};

} // namespace engine
