/*
 * Runs the rig's two endings, a death clip or a glide to the win pose, with one flag shared by
 * both so the first call decides.
 */
#include "minigames/RopeDrop/RopeDropCamera.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace RopeDrop {

void RopeDropCamera::Initialize(engine::Transform* followTransform) {
    _cameraFollowTransform = followTransform;
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
    // Points from the followed transform to the rig: rig at y 12, target at y 10 gives y 2.
    if (followTransform) _cameraOffset = GetTransform()->Position() - followTransform->Position();
}

void RopeDropCamera::OnDeath() {
    if (_finished) return;
    _finished = true;
    if (auto* animator = _animator.Get()) {
        animator->SetEnabled(true);
        animator->SetTrigger("Die");
    }
}

void RopeDropCamera::OnWin() {
    if (_finished) return;
    _finished = true;
    // Off first, so this animator does not drive the camera while the tween moves it.
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
    auto* win = _cameraWinTransform.Get();
    if (!win || GetTransform()->ChildCount() == 0) return;
    engine::Tween::Move(engine::Ref<engine::Transform>(GetTransform()->GetChild(0)), win->Position(),
                        WinGlideSeconds);
}

} // namespace RopeDrop
