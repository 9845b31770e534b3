#pragma once
// Frames the picture on any phone shape from above: the view's half height
// fits the picture's width at the screen's aspect (never below what its
// height and the two bands need), and the spoon's step becomes one screen
// pixel in world units, so the spoon moves as far as the finger does.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MiniGame::SandPaint::Scripts {
class SpoonController;
}

namespace heist::content::sandpaint {

class SandPaintCameraFit : public engine::Component {
public:
    float FrameHalfWidth = 2.3f;
    float FrameHalfHeight = 4.2f;
    engine::Ref<MiniGame::SandPaint::Scripts::SpoonController> Spoon;

    void Apply();
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace heist::content::sandpaint
