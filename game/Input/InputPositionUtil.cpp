#include "game/Input/InputPositionUtil.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Utilities {

namespace {

// The line through the ray against the plane where the given axis (1 y, 2 z)
// equals `level`. This is what the old sine formula computed wherever it had
// an answer, without its division by the sine of the ray's tilt.
engine::Vector3 OnAxisPlane(const engine::Ray& ray, int axis, float level) {
    engine::Vector3 n = ray.direction.Normalized();
    float along = axis == 1 ? n.y : n.z;
    float from = axis == 1 ? ray.origin.y : ray.origin.z;
    if (along == 0.0f || !std::isfinite(along)) {
        engine::Vector3 p = ray.origin;
        (axis == 1 ? p.y : p.z) = level;
        return p;
    }
    engine::Vector3 p = ray.origin + n * ((level - from) / along);
    // Exactly on the plane, whatever the rounding of the step.
    (axis == 1 ? p.y : p.z) = level;
    return p;
}

bool HaveCamera(const engine::Camera* cam, const char* what) {
    if (cam) return true;
    engine::Log::Error("InputPositionUtil: {0} needs a camera", what);
    return false;
}

} // namespace

engine::Vector3 InputPositionUtil::ScreenToWorldPosition(const engine::Vector3& screenPos,
                                                         const engine::Camera* targetCam,
                                                         float targetPositionY) {
    return ScreenToWorldPosition(engine::Vector2(screenPos.x, screenPos.y), targetCam, targetPositionY);
}

engine::Vector3 InputPositionUtil::ScreenToWorldPosition(const engine::Vector2& screenPos,
                                                         const engine::Camera* targetCam,
                                                         float targetPositionY) {
    if (!HaveCamera(targetCam, "ScreenToWorldPosition")) return engine::Vector3::Zero();
    return OnAxisPlane(targetCam->ScreenPointToRay(screenPos), 1, targetPositionY);
}

engine::Vector3 InputPositionUtil::ScreenToWorldPositionZ(const engine::Vector2& screenPos,
                                                          const engine::Camera* targetCam,
                                                          float targetPositionZ) {
    if (!HaveCamera(targetCam, "ScreenToWorldPositionZ")) return engine::Vector3::Zero();
    return OnAxisPlane(targetCam->ScreenPointToRay(screenPos), 2, targetPositionZ);
}

} // namespace Utilities
