/*
 * Sets up the stage for a world-space effect each time the component is enabled. It places the
 * camera and the emitters around Stage, makes sure the render texture fits the screen, and passes
 * that texture to the raw image.
 */
#include "content/screens/ScreenEffectView.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace heist::content::screens {

namespace {
// Cancels the parent's scale, so a unit on the stage stays one world unit: under a canvas scaled
// to 0.5 the local scale becomes 2.
void PlaceAtUnitScale(engine::Transform* t, const engine::Vector3& world, const engine::Vector3& euler) {
    if (!t) return;
    engine::Vector3 parentScale = engine::Vector3::One();
    if (auto* parent = t->GetGameObject()->Parent()) parentScale = parent->GetTransform()->LossyScale();
    // A scale near zero cannot be inverted, so 1 is used instead.
    auto inverse = [](float s) { return std::fabs(s) > 1e-6f ? 1.0f / s : 1.0f; };
    t->SetLocalScale(engine::Vector3(inverse(parentScale.x), inverse(parentScale.y), inverse(parentScale.z)));
    t->SetPosition(world);
    t->SetRotation(engine::Quaternion::Euler(euler));
}
} // namespace

void ScreenEffectView::OnEnable() {
    engine::Camera* camera = EffectCamera.Get();
    if (!camera) return;
    // Ten units back with no turn, the camera looks along +z at the stage.
    PlaceAtUnitScale(camera->GetTransform(), Stage + engine::Vector3(0, 0, -10), engine::Vector3());
    for (const Placement& p : Emitters)
        if (auto* emitter = p.Emitter.Get()) PlaceAtUnitScale(emitter, Stage + p.Offset, p.Euler);

    int w = TextureWidth;
    // Keeps the screen's proportions: 1080 x 1920 gives 360 x 640. Both max calls guard against a
    // zero size.
    int h = std::max(1, int(std::lround(float(w) * float(engine::Screen::Height()) /
                                        float(std::max(1, engine::Screen::Width())))));
    auto& target = camera->TargetTexture;
    if (!target || target->Width() != w || target->Height() != h) {
        target = std::make_shared<engine::RenderTexture>(w, h, 16);
        target->Create();
    }
    // Assigned on every enable, because the texture may just have been replaced.
    if (auto* view = View.Get()) view->Texture = target;
}

} // namespace heist::content::screens
