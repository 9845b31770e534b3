#pragma once
// Shows what the overlay camera sees over the level's own canvases: the
// camera renders into a texture of the screen's size (remade when the screen
// changes size) and this full-screen image on the screens' canvas, under the
// HUD, shows it. Its pixels are the screen's, so a pointer over a bubble
// meets it where the player sees it: the image takes a press only where the
// overlay camera's ray hits a collider, and hands it to that object's
// handler. So a bubble takes a tap ahead of the level's canvases and behind
// the HUD, as it is drawn; elsewhere the press goes through.
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"

namespace heist::content::screens {

class OverlayCameraView : public engine::ui::RawImage, public engine::IPointerDown {
public:
    engine::Ref<engine::Camera> OverlayCamera;

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

    bool HitTest(const engine::Vector2& localPoint) const override;
    void OnPointerDown(const engine::PointerEventData& data) override;

private:
    void Fit();
    // The object whose collider the overlay camera sees at that screen point.
    engine::GameObject* ObjectAt(const engine::Vector2& screenPoint) const;
};

} // namespace heist::content::screens
