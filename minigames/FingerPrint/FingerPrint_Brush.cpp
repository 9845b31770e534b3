/*
 * Moves a brush after the finger and plays its animations. Dragging only stores a target, and
 * Update eases the brush towards it while a stage runs between StartBrush and EndBrush. Selected
 * and Released show and hide the painter and particles along with the tap and release animations.
 */
#include "minigames/FingerPrint/FingerPrint_Brush.h"

#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"

#include <cmath>

void FingerPrint_Brush::StartBrush() {
    _isStageRunning = true;
    if (auto* animator = _animator.Get()) {
        // An unused trigger can stay pending in the animator, so old taps and releases are cleared
        // before the new stage starts.
        animator->ResetTrigger("Tap");
        animator->ResetTrigger("Release");
        animator->SetTrigger("Start");
    }
}

void FingerPrint_Brush::EndBrush() {
    auto* animator = _animator.Get();
    if (animator) {
        animator->ResetTrigger("Tap");
        animator->ResetTrigger("Release");
    }
    _isStageRunning = false;
    if (animator) {
        // Clears a Start that was not consumed, so it cannot restart the animation after End.
        animator->ResetTrigger("Start");
        animator->SetTrigger("End");
    }
}

void FingerPrint_Brush::ShowTools(bool shown) {
    if (auto* painter = _painter.Get()) painter->GetGameObject()->SetActive(shown);
    if (auto* particles = _particlesContainer.Get()) particles->SetActive(shown);
}

void FingerPrint_Brush::Selected(engine::Vector3) {
    ShowTools(true);
    if (auto* animator = _animator.Get()) animator->SetTrigger("Tap");
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
}

void FingerPrint_Brush::Released() {
    ShowTools(false);
    if (auto* animator = _animator.Get()) animator->SetTrigger("Release");
}

// Maps a ratio of -1 to 1 on each axis onto the clamp range: with x limits -2 and 4 the centre is
// 1 and the half width 3, so 0.5 gives 2.5. Swapped limits give the same result, but a ratio
// beyond 1 is not clamped and lands outside.
engine::Vector3 FingerPrint_Brush::TargetFor(const engine::Vector3& ratio, float z) const {
    float cx = (_minClampX + _maxClampX) * 0.5f, cy = (_minClampY + _maxClampY) * 0.5f;
    float hx = std::fabs(_maxClampX - cx), hy = std::fabs(_maxClampY - cy);
    return engine::Vector3(cx + ratio.x * hx, cy + ratio.y * hy, z);
}

void FingerPrint_Brush::Dragging(engine::Vector3 ratio) {
    // Keeps the current depth, so a drag moves the brush only in x and y.
    _targetMovementPosition = TargetFor(ratio, GetTransform()->LocalPosition().z);
}

// Makes the present place the target, so the brush does not head for an old one.
void FingerPrint_Brush::ResetTarget() {
    _targetMovementPosition = GetTransform()->LocalPosition();
}

void FingerPrint_Brush::Update() {
    if (!_isStageRunning) return;
    engine::Transform* t = GetTransform();
    // SmoothDamp updates velocity on each call, so it must persist between frames for the motion
    // to stay smooth.
    _finalPosition = engine::Vector3::SmoothDamp(t->LocalPosition(), _targetMovementPosition, velocity,
                                                 _smoothDampTime, engine::Time::DeltaTime());
    t->SetLocalPosition(_finalPosition);
}
