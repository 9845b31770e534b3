/*
 * Turns a screen point into a point on a rect's plane by casting a ray: from the camera when there
 * is one, else along +z from the screen position itself. The world-space method does the
 * intersection, the local-space one converts its hit, and the containment test checks that local
 * point against the rect. Out parameters are written only on success.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& sp,
                                                              const Camera* camera, Vector3& world) {
    Vector3 origin(sp.x, sp.y, 0), dir(0, 0, 1);
    if (camera) {
        Ray r = camera->ScreenPointToRay(sp);
        origin = r.origin;
        dir = r.direction;
    }
    Vector3 n = rect.Rotation() * Vector3::Forward();
    float denom = Vector3::Dot(n, dir);
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::fabs(denom) < 1e-8f) return false;
    // Solves Dot(n, origin + dir * t - position) = 0; without a camera, an unrotated rect at z = 5
    // gives t = 5.
    float t = Vector3::Dot(n, rect.Position() - origin) / denom;
    if (camera && t < 0) return false;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& sp,
                                                              const Camera* camera, Vector2& local,
                                                              float* distance) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, camera, world)) return false;
    Vector3 l = rect.InverseTransformPoint(world);
    local = Vector2(l.x, l.y);
    if (distance) {
        // Without a camera the ray starts at z = 0 with unit direction +z, so world.z is the
        // distance, negative for a rect at negative z.
        if (camera)
            *distance = Vector3::Distance(camera->ScreenPointToRay(sp).origin, world);
        else
            *distance = world.z;
    }
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& sp,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, sp, camera, local) && rect.Rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return Vector2(world.x, world.y);
    Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
}

} // namespace engine
