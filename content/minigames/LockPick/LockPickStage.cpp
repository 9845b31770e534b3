/*
 * Fits the lock camera to the screen's shape and hides the hint at the first touch, after which
 * the hint stops listening.
 */
#include "content/minigames/LockPick/LockPickStage.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace heist::content::lockpick {

void LockPickCameraFit::Fit() {
    auto* camera = GetGameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    float aspect = camera->Aspect();
    if (aspect <= 0 || aspect == _aspect) return;
    _aspect = aspect;
    float free = 1.0f - TopBand - BottomBand;
    // The larger need wins: with half sizes 2.45 and 3.0 at aspect 0.5625, height asks 3.0 / 0.78
    // = 3.85 and width 4.36.
    float size = std::max(HalfHeight / free, HalfWidth / aspect);
    camera->OrthographicSize = size;
    // The play area sits between the bands: shift the view so its centre is theirs.
    float shift = (TopBand - BottomBand) * size;
    auto* t = GetTransform();
    // Kept once, so later shifts start from the original place and do not add up.
    if (!_hasBase) {
        _base = t->LocalPosition();
        _hasBase = true;
    }
    t->SetLocalPosition(_base + t->Up() * shift);
}

void LockPickHint::Start() {
    if (auto* input = Input.Get()) input->OnSelected.Attach(this, &LockPickHint::OnTouched);
}

void LockPickHint::OnTouched() {
    if (auto* input = Input.Get()) input->OnSelected.Detach(this, &LockPickHint::OnTouched);
    GetGameObject()->SetActive(false);
}

} // namespace heist::content::lockpick
