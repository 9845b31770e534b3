/*
 * Shares one texture between the camera, as its target, and the image, as its picture, and steers
 * presses by casting rays from that camera. Fit checks the size on waking and again in each
 * LateUpdate. HitTest turns a point in the image into a screen point, and ObjectAt decides what
 * lies there, for the hit test and for the press itself.
 */
#include "content/screens/OverlayCameraView.h"

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <memory>

namespace heist::content::screens {

void OverlayCameraView::Fit() {
    engine::Camera* camera = OverlayCamera.Get();
    if (!camera) return;
    // At least one pixel a side, so a screen size of zero still gives a usable texture size.
    int w = std::max(1, engine::Screen::Width());
    int h = std::max(1, engine::Screen::Height());
    auto& target = camera->TargetTexture;
    if (!target || target->Width() != w || target->Height() != h) {
        target = std::make_shared<engine::RenderTexture>(w, h, 24);
        target->Create();
    }
    if (Texture != target) Texture = target;
}

engine::GameObject* OverlayCameraView::ObjectAt(const engine::Vector2& screenPoint) const {
    engine::Camera* camera = OverlayCamera.Get();
    if (!camera || !camera->IsActiveAndEnabled()) return nullptr;
    // The mask keeps only layers the camera both draws and takes events for, so a collider on an
    // undrawn layer never stops a press.
    auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), camera->Far - camera->Near,
                                        camera->CullingMask & camera->EventMask);
    if (!hit || !hit->collider) return nullptr;
    return engine::EventSystem::FindHandler(engine::PointerEventKind::Down, hit->collider->GetGameObject());
}

bool OverlayCameraView::HitTest(const engine::Vector2& localPoint) const {
    // The image fills the screen: its rectangle maps straight onto the camera's pixels.
    auto* rt = GetRectTransform();
    if (!rt) return false;
    engine::Rect r = rt->Rect();
    if (r.width <= 0 || r.height <= 0) return false;
    // With r.x = -540 and a width of 1080, local x 270 gives 810 / 1080 = 0.75, which is pixel 540
    // on a screen 720 wide.
    engine::Vector2 screen((localPoint.x - r.x) / r.width * float(engine::Screen::Width()),
                           (localPoint.y - r.y) / r.height * float(engine::Screen::Height()));
    return ObjectAt(screen) != nullptr;
}

void OverlayCameraView::OnPointerDown(const engine::PointerEventData& data) {
    if (engine::GameObject* target = ObjectAt(data.Position))
        engine::EventSystem::Send(engine::PointerEventKind::Down, target, data);
}

} // namespace heist::content::screens
