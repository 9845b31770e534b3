/*
 * Eases the camera toward a stored target on each CameraUpdate, until StopFollow swaps the easing
 * for a single tween.
 */
#include "minigames/SafeExplode/CameraController.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <cmath>

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

// With speed 2, a 0.5 s frame covers 1 - 0.5^1 = 0.5 of the way. Two 0.25 s frames cover about
// 0.293 each and leave 0.707 * 0.707 = 0.5, the same result.
float CameraController::Fraction(float deltaTime, float lerpSpeed) {
    return engine::Mathf::Clamp01(1.0f - std::pow(0.5f, deltaTime * lerpSpeed));
}

void CameraController::StartFollow(float startY) {
    auto* camera = _gameCamera.Get();
    if (!camera) return;
    _targetCamPos = camera->GetTransform()->Position();
    _targetCamPos.y = startY;
    _finishMove = false;
    // A second start only resets the target; attaching again could run the step twice a frame.
    if (_following) return;
    _following = true;
    CameraUpdate.Attach(this, &CameraController::FollowStep);
}

void CameraController::StopFollow(engine::Transform* endTransform) {
    // The follow step must be off before the tween starts, or both would write the camera's
    // position.
    CameraUpdate.Detach(this, &CameraController::FollowStep);
    _following = false;
    _finishMove = true;
    auto* camera = _gameCamera.Get();
    if (!camera || !endTransform) return;
    engine::Tween::Move(engine::Ref<engine::Transform>(camera->GetTransform()), endTransform->Position(),
                        FinishMoveSeconds);
}

void CameraController::UpdateCamPos(float targetYPos) {
    if (_finishMove) return;
    if (targetYPos < _targetCamPos.y) _targetCamPos.y = targetYPos;
}

void CameraController::FollowStep() {
    auto* camera = _gameCamera.Get();
    if (!camera) return;
    auto* t = camera->GetTransform();
    float f = Fraction(engine::Time::DeltaTime(), _cameraLerpSpeed);
    t->SetPosition(engine::Vector3::Lerp(t->Position(), _targetCamPos, f));
}

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
