/*
 * Moves the dog on two levels that do not disturb each other: a per-frame follow writes the
 * parent's world position, while tweens move the model in local space inside it. The follow runs
 * as a handler on the component's own update event, attached by Follow_Start and removed by
 * Follow_Stop. Steps and the attack cancel the model's earlier tween first, so the latest request
 * decides where it goes.
 */
#include "minigames/DogEscape/FollowerDogController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

using engine::Ref;
using engine::Tween;

void FollowerDogController::Trigger(const char* name) {
    if (auto* animator = _dogAnimator.Get()) animator->SetTrigger(name);
}

void FollowerDogController::Model_SetActive(bool value) {
    if (auto* model = _dogFollower.Get()) model->GetGameObject()->SetActive(value);
}

void FollowerDogController::Follow_Start(engine::Transform* target) {
    _followingCharacterTarget = target;
    Trigger(RunTrigger);
    _newPos.x = _fixedX;
    _following = true;
    // Detaching first keeps a single subscription when the follow is started again; two would ease
    // the dog twice a frame.
    OnUpdate.Detach(this, &FollowerDogController::Follow_Update);
    OnUpdate.Attach(this, &FollowerDogController::Follow_Update);
}

void FollowerDogController::Follow_Stop() {
    Trigger(StopTrigger);
    _following = false;
    OnUpdate.Detach(this, &FollowerDogController::Follow_Update);
}

void FollowerDogController::Follow_Update() {
    auto* parent = _dogFollowerParent.Get();
    auto* target = _followingCharacterTarget.Get();
    if (!parent || !target) return;
    engine::Vector3 at = parent->Position();
    _newPos.y = at.y;
    // With the default offset of 4 and the thief at z 100, the dog heads for z 96.
    _newPos.z = target->Position().z - _zOffset;
    // The share of the gap closed this frame. With the default 8, a frame of 0.02 s closes 0.16 of
    // it; from 0.125 s on, the clamp holds it at 1, so a long frame lands on the goal instead of
    // overshooting.
    float t = engine::Mathf::Clamp01(engine::Time::DeltaTime() * _lerpValue);
    parent->SetPosition(engine::Vector3::Lerp(at, _newPos, t));
}

void FollowerDogController::StepForward(int stepIndex) {
    auto* model = _dogFollower.Get();
    // Too few points is reported but does not stop the step, which goes on with the points there
    // are.
    if (_followerPoints.size() < RequiredFollowerPoints)
        engine::Log::Error("FollowerDogController: {0} follower points, {1} needed; step {2} is clamped",
                           _followerPoints.size(), RequiredFollowerPoints, stepIndex);
    if (!model || _followerPoints.empty()) return;
    int last = int(_followerPoints.size()) - 1;
    // With four points the last index is 3: a step of 5 becomes 3, and a negative one becomes 0.
    if (stepIndex > last || stepIndex < 0) stepIndex = stepIndex < 0 ? 0 : last;
    auto* point = _followerPoints[size_t(stepIndex)].Get();
    if (!point) return;
    Tween::Cancel(Ref<engine::Object>(model->GetGameObject()));
    Tween::MoveLocalZ(Ref<engine::Transform>(model), point->LocalPosition().z, StepSeconds)
        .SetEase(engine::Ease::OutCubic);
}

void FollowerDogController::Attack() {
    auto* model = _dogFollower.Get();
    auto* point = _followerPoints.empty() ? nullptr : _followerPoints[0].Get();
    if (!model || !point) {
        engine::Log::Error("FollowerDogController: no dog model or attack point; the dog cannot attack");
        return;
    }
    Tween::Cancel(Ref<engine::Object>(model->GetGameObject()));
    Tween::MoveLocal(Ref<engine::Transform>(model), point->LocalPosition(), AttackSeconds)
        .SetEase(engine::Ease::OutCubic);
    Ref<FollowerDogController> self(this);
    // Fires halfway through the 0.6 s lunge. The callback holds a Ref and checks it, as the
    // component may be gone by then.
    Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), AttackTriggerDelay, [self] {
        if (auto* me = self.Get()) me->Trigger(AttackTrigger);
    });
}

void FollowerDogController::Update() {
    OnUpdate.Raise();
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
