/*
 * Sets the orthographic size first, then derives the spoon's step from it.
 */
#include "content/minigames/SandPaint/SandPaintCameraFit.h"

#include "engine/render/Camera.h"
#include "minigames/SandPaint/SpoonController.h"

#include <algorithm>

namespace heist::content::sandpaint {

void SandPaintCameraFit::Apply() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || !camera->Orthographic) return;
    float aspect = camera->Aspect();
    // At aspect 0.5 the width needs 4.6, which wins over 4.2; at 0.6 it needs only 3.83, so 4.2
    // holds.
    if (aspect > 0.0f) camera->OrthographicSize = std::max(FrameHalfHeight, FrameHalfWidth / aspect);
    int pixels = camera->PixelHeight();
    if (auto* spoon = Spoon.Get(); spoon && pixels > 0)
        spoon->_stepSize = 2.0f * camera->OrthographicSize / float(pixels);
}

} // namespace heist::content::sandpaint
