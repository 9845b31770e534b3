#pragma once
// Screen points against rects. The camera is null for overlay canvases,
// whose world space is screen pixels.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point where the screen ray meets the rect's plane, in the rect's
    // local space. False when the ray runs along the plane or (with a camera)
    // meets it behind the camera. distance: along the ray.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint,
                                                   float* distance = nullptr);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

} // namespace engine
