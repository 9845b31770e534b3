/*
 * Recomputes the camera's vertical field of view in Awake and again in each LateUpdate, so a
 * change of screen shape is picked up while the game runs.
 */
#include "content/minigames/TurnOffElectricity/TurnOffElectricityCameraFit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace heist::content::turnoffelectricity {

float TurnOffElectricityCameraFit::FieldOfViewFor(float aspect, float halfWidthTangent,
                                                  float halfHeightTangent) {
    // With the default tangents the width decides below an aspect of 0.58: at 0.5 it needs 0.29 /
    // 0.5 = 0.58, about 60 degrees instead of 53. A zero aspect uses the height alone.
    float tangent =
        std::max(halfHeightTangent, aspect > 0.0f ? halfWidthTangent / aspect : halfHeightTangent);
    return 2.0f * std::atan(tangent) * engine::Mathf::Rad2Deg;
}

void TurnOffElectricityCameraFit::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    camera->FieldOfView = FieldOfViewFor(camera->Aspect(), HalfWidthTangent, HalfHeightTangent);
}

} // namespace heist::content::turnoffelectricity
