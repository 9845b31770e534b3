#pragma once
// Shows what the overlay camera sees over the level's own canvases: the
// camera renders into a texture of the screen's size (remade when the screen
// changes size) and a raw image on the screens' canvas, under the HUD, shows
// it. Pixels of the texture are the screen's, so the camera's pointer rays
// still meet what the player sees.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"

namespace heist::content::screens {

class OverlayCameraView : public engine::Component {
public:
    engine::Ref<engine::Camera> OverlayCamera;
    engine::Ref<engine::ui::RawImage> View;

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

} // namespace heist::content::screens
