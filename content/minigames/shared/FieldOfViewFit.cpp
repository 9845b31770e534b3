/*
 * Derives a camera's vertical field of view from its aspect, at Awake and again whenever the
 * aspect changes.
 */
#include "content/minigames/shared/FieldOfViewFit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace heist::content::art {

float FieldOfViewFit::VerticalFieldOfViewFor(float aspect) const {
    if (aspect <= 0.0f) return MaxVerticalFieldOfView;
    // With 50 degrees across and aspect 0.5625, tan(25) / 0.5625 = 0.829 gives about 79 degrees.
    float half = std::tan(HorizontalFieldOfView * 0.5f * engine::Mathf::Deg2Rad) / aspect;
    float vertical = 2.0f * std::atan(half) * engine::Mathf::Rad2Deg;
    return engine::Mathf::Clamp(vertical, MinVerticalFieldOfView, MaxVerticalFieldOfView);
}

void FieldOfViewFit::Apply() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    float aspect = camera->Aspect();
    // Changing the angle fields after a fit has no effect until the aspect changes.
    if (aspect <= 0.0f || aspect == _fittedAspect) return;
    _fittedAspect = aspect;
    camera->FieldOfView = VerticalFieldOfViewFor(aspect);
}

} // namespace heist::content::art
