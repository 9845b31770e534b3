/*
 * Moves the run's camera, first by tweens to its playing pose, then by a follow step each frame.
 * InGameControl_Start subscribes that step to OnUpdate, which Update raises, and
 * InGameControl_Stop removes it. An empty camera or target reference makes the step do nothing.
 */
#include "minigames/DogEscape/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

using engine::Ref;
using engine::Vector3;

void CameraController::StartAnim() {
    auto* camera = _gameCamera.Get();
    auto* from = _cameraStartPos.Get();
    auto* to = _cameraInGamePos.Get();
    if (!camera || !from || !to) return;
    auto* t = camera->GetTransform();
    t->SetPosition(from->Position());
    t->SetRotation(from->Rotation());
    Ref<engine::Transform> ref(t);
    engine::Tween::Move(ref, to->Position(), StartSeconds);
    // The tween counts angles as plain numbers: aim at the nearest equal one.
    Vector3 a = t->EulerAngles(), b = to->EulerAngles();
    // From 350 to 10 degrees DeltaAngle gives 20, so the goal is 370 and the camera turns 20
    // degrees, not 340 back.
    Vector3 goal(a.x + engine::Mathf::DeltaAngle(a.x, b.x), a.y + engine::Mathf::DeltaAngle(a.y, b.y),
                 a.z + engine::Mathf::DeltaAngle(a.z, b.z));
    engine::Tween::Rotate(ref, goal, StartSeconds);
}

void CameraController::InGameControl_Start(engine::Transform* target) {
    _followTarget = target;
    _following = true;
    // Detached first so that a second start can't run the follow step twice a frame.
    OnUpdate.Detach(this, &CameraController::InGameControl_Update);
    OnUpdate.Attach(this, &CameraController::InGameControl_Update);
}

void CameraController::InGameControl_Stop() {
    _following = false;
    OnUpdate.Detach(this, &CameraController::InGameControl_Update);
}

void CameraController::InGameControl_Update() {
    auto* camera = _gameCamera.Get();
    auto* target = _followTarget.Get();
    if (!camera || !target) return;
    auto* t = camera->GetTransform();
    Vector3 at = t->Position(), aim = target->Position();
    _targetPos = Vector3(at.x, aim.y + _yOffset, aim.z + _zOffset);
    // At 60 frames a second k is 6 / 60 = 0.1; after a long frame the clamp stops the camera at
    // the goal instead of beyond it.
    float k = engine::Mathf::Clamp01(engine::Time::DeltaTime() * _smooth);
    t->SetPosition(Vector3::Lerp(at, _targetPos, k));
}

void CameraController::Update() {
    OnUpdate.Raise();
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
