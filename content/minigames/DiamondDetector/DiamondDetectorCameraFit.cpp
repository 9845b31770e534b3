/*
 * Refits the camera on Awake and every LateUpdate, so a changed aspect is picked up while running.
 */
#include "content/minigames/DiamondDetector/DiamondDetectorCameraFit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace heist::content::diamonddetector {

float DiamondDetectorCameraFit::FieldOfViewFor(float aspect, float halfWidthTangent,
                                               float halfHeightTangent) {
    if (aspect <= 0) aspect = 9.0f / 16.0f;
    // The larger need wins. At 9:16 the default width needs 0.42 / 0.5625 = 0.747, above 0.62,
    // giving about 73.5 degrees.
    float tangent = std::max(halfHeightTangent, halfWidthTangent / aspect);
    return 2.0f * std::atan(tangent) * 180.0f / 3.14159265f;
}

void DiamondDetectorCameraFit::Fit() {
    auto* camera = GetGameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    camera->FieldOfView = FieldOfViewFor(camera->Aspect(), HalfWidthTangent, HalfHeightTangent);
}

} // namespace heist::content::diamonddetector
