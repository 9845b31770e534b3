#pragma once
// Screen points to world points on a plane, through a camera's ray. The
// answer is where the line of the ray meets the plane: for a ray that goes
// toward the plane, the point it reaches; for one that points away, the
// point behind the camera on the same line. A ray that runs along the plane
// never meets it: the answer is then the ray's origin moved onto the plane.
// Without a camera the answer is the origin, with an error.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Utilities {

class InputPositionUtil {
public:
    // On the horizontal plane y = targetPositionY.
    static engine::Vector3 ScreenToWorldPosition(const engine::Vector3& screenPos,
                                                 const engine::Camera* targetCam, float targetPositionY);
    static engine::Vector3 ScreenToWorldPosition(const engine::Vector2& screenPos,
                                                 const engine::Camera* targetCam, float targetPositionY);
    // On the plane z = targetPositionZ.
    static engine::Vector3 ScreenToWorldPositionZ(const engine::Vector2& screenPos,
                                                  const engine::Camera* targetCam, float targetPositionZ);
};

} // namespace Utilities
