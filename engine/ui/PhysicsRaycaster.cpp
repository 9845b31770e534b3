/*
 * Registers with the event system while enabled and turns a pointer position into at most one
 * collider hit, using the camera on the same object.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"

namespace engine {

PhysicsRaycaster::~PhysicsRaycaster() {
    EventSystem::RemoveRaycaster(this);
}

void PhysicsRaycaster::OnEnable() {
    EventSystem::AddRaycaster(this);
}
void PhysicsRaycaster::OnDisable() {
    EventSystem::RemoveRaycaster(this);
}

void PhysicsRaycaster::Raycast(const Vector2& p, std::vector<RaycastResult>& out) {
    if (IsDestroying() || !IsActiveAndEnabled()) return;
    const ColliderQuery& query = Source();
    // An empty std::function tests false here; calling it would throw.
    if (!query) return;
    Camera* cam = GetComponent<Camera>();
    if (!cam || !cam->IsActiveAndEnabled() || !cam->PixelRect().Contains(p)) return;
    Ray ray = cam->ScreenPointToRay(p);
    // A layer must be set in all three masks; an EventMask of -1 has every bit set and leaves the
    // choice to the camera.
    int mask = cam->CullingMask & cam->EventMask & EventMask;
    auto hit = query(ray, cam->Far - cam->Near, mask);
    if (!hit || !hit->Object || hit->Object->IsDestroying()) return;
    RaycastResult r;
    r.Target = hit->Object;
    r.Distance = hit->Distance;
    r.WorldPosition = hit->Point;
    r.WorldNormal = hit->Normal;
    r.ScreenPosition = p;
    r.Group = 1;
    r.CameraDepth = cam->Depth;
    r.CameraOrder = cam->CreationIndex();
    r.Kind = 1;
    out.push_back(r);
}

} // namespace engine
