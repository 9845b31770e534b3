/*
 * Widens an orthographic view until a required frame fits, recalculating only when the screen's
 * aspect differs from the last one fitted.
 */
#include "minigames/DrawEscape/DrawEscapeCameraFit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

float DrawEscapeCameraFit::OrthographicSizeFor(float aspect, float halfWidth, float halfHeight) {
    if (aspect <= 0.0f) return halfHeight;
    // With the default frame, aspect 0.5 needs 5.2 / 0.5 = 10.4, which wins over 8.4; aspect 0.75
    // needs about 6.93, so 8.4 stays.
    return std::max(halfHeight, halfWidth / aspect);
}

void DrawEscapeCameraFit::Apply() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || !camera->Orthographic) return;
    float aspect = camera->Aspect();
    if (aspect <= 0.0f || aspect == _fittedAspect) return;
    _fittedAspect = aspect;
    camera->OrthographicSize = OrthographicSizeFor(aspect, FrameHalfWidth, FrameHalfHeight);
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
