/*
 * Sets the field of view of the camera on the same object, at Awake and again in each LateUpdate,
 * so a change of aspect is followed.
 */
#include "content/minigames/DogEscape/DogEscapeCameraFit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace heist::content::dogescape {

float DogEscapeCameraFit::FieldOfViewFor(float aspect, float verticalDegrees, float halfHorizontalDegrees) {
    float wanted = std::tan(halfHorizontalDegrees * engine::Mathf::Deg2Rad);
    float tangent = std::tan(verticalDegrees * 0.5f * engine::Mathf::Deg2Rad);
    // With the defaults, aspect 0.5 needs 0.344 / 0.5 = 0.689 against 0.521, giving about 69
    // degrees; above roughly 0.66 the 55 stands.
    if (aspect > 0.0f) tangent = std::max(tangent, wanted / aspect);
    return 2.0f * std::atan(tangent) * engine::Mathf::Rad2Deg;
}

void DogEscapeCameraFit::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    camera->FieldOfView = FieldOfViewFor(camera->Aspect(), VerticalFieldOfView, HalfHorizontalDegrees);
}

} // namespace heist::content::dogescape
