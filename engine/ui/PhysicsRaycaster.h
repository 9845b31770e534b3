#pragma once
// Pointer hits on colliders, seen through the camera on the same object.
// The ray goes through the pointer from that camera, with the mask
// CullingMask & EventMask & this EventMask; the nearest hit counts,
// triggers included. The physics modules plug their raycasts in through
// the query functions (PhysicsQueries::Install in engine/extras, which the
// host calls at start-up, since this layer does not link them); without one,
// nothing is hit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/RaycastResult.h"
#include "engine/math/Ray.h"

#include <functional>
#include <optional>

namespace engine {

class Camera;

struct ColliderHit {
    // The collider's object.
    GameObject* Object = nullptr;
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0;
};

using ColliderQuery =
    std::function<std::optional<ColliderHit>(const Ray& ray, float maxDistance, int layerMask)>;

class PhysicsRaycaster : public Component, public PointerRaycaster {
public:
    ~PhysicsRaycaster() override;
    int EventMask = -1;

    void Raycast(const Vector2& screenPosition, std::vector<RaycastResult>& out) override;

    static inline ColliderQuery Query;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual const ColliderQuery& Source() const { return Query; }
};

// The same for 2D colliders (the query decides how a ray meets the xy plane).
class Physics2DRaycaster : public PhysicsRaycaster {
public:
    static inline ColliderQuery Query2D;

protected:
    const ColliderQuery& Source() const override { return Query2D; }
};

} // namespace engine
