/*
 * Drives the thief through one move tween at a time. Input events start a push or a release,
 * MoveTo replaces the running tween, and its callbacks chain push, return, landing and the next
 * push. _targetMovementPosition carries the landing height from one move to the next, while
 * _swinging and _interactable decide which input counts. Hitting an obstacle or the finish line
 * clears _interactable, and the ending runs on the same tween handle. Initialize comes first, and
 * Destroy undoes its hooks.
 */
#include "minigames/RopeDrop/RopeDropCharacter.h"

#include "engine/extras/Rope.h"
#include "engine/physics3d/Collider.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Utilities/LTweenExtension.h"
#include "minigames/RopeDrop/RopeDropCollision.h"
#include "minigames/RopeDrop/RopeDropInput.h"

namespace RopeDrop {

using engine::Vector3;

void RopeDropCharacter::Initialize(RopeDropInput* input) {
    if (auto* detector = _animEventTriggerDetector.Get())
        detector->AnimEventOccured.Attach(this, &RopeDropCharacter::OnAnimEvent);
    _inputManager = input;
    if (input) {
        input->Selected.Attach(this, &RopeDropCharacter::OnSelected);
        input->Released.Attach(this, &RopeDropCharacter::OnReleased);
    }
    _targetMovementPosition = GetTransform()->Position();
    _interactable = true;
    _startZ = _targetMovementPosition.z;
    // Turns the authored depth into an absolute z, so it must run once: with the wall at z 5, -15
    // becomes -20 and a second run would make it -25.
    _swingZ = _swingZ - _startZ;
}

void RopeDropCharacter::Destroy() {
    if (auto* detector = _animEventTriggerDetector.Get())
        detector->AnimEventOccured.Detach(this, &RopeDropCharacter::OnAnimEvent);
    if (auto* input = _inputManager.Get()) {
        input->Selected.Detach(this, &RopeDropCharacter::OnSelected);
        input->Released.Detach(this, &RopeDropCharacter::OnReleased);
    }
    _moveTween.Cancel(false);
}

engine::Transform* RopeDropCharacter::GetAnimator() const {
    auto* animator = _animator.Get();
    return animator ? animator->GetTransform() : nullptr;
}

void RopeDropCharacter::SetSpeed(float speed) {
    if (auto* animator = _animator.Get()) animator->SetFloat("Speed", speed);
}

void RopeDropCharacter::MoveTo(const Vector3& target, float seconds, bool returnOnTheWay,
                               bool pushOnArrival) {
    _moveTween.Cancel(false);
    // The callbacks hold a Ref and look it up again, since the thief may be gone when they run.
    engine::Ref<RopeDropCharacter> self(this);
    auto tween = engine::Tween::Move(engine::Ref<engine::Transform>(GetTransform()), target, seconds);
    if (returnOnTheWay)
        tween.SetOnUpdate([self](const Vector3& at) {
            auto* me = self.Get();
            // With _swingYHalf at 10 a push aims 25 units down and this fires at 15 left, so 10
            // units into the descent. Return then replaces this tween through MoveTo.
            if (me && at.y - me->_targetMovementPosition.y <= ReturnLeftUnits * me->_swingYHalf) me->Return();
        });
    tween.SetOnComplete([self, pushOnArrival] {
        auto* me = self.Get();
        if (!me) return;
        // Landing clears _swinging and the push sets it again; the other way round, a release
        // during the new swing would be ignored.
        me->ArriveAtWall();
        if (pushOnArrival) me->Push();
    });
    _moveTween = Utilities::LTweenExtension::GetWrapped(tween, GetGameObject());
}

void RopeDropCharacter::OnSelected() {
    // A press in mid-swing is dropped, or it would lower the target by another full descent.
    if (!_interactable || _swinging) return;
    Push();
}

void RopeDropCharacter::Push() {
    if (!_interactable) return;
    _swinging = true;
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    SetSpeed(PushAnimSpeed);
    if (auto* animator = _animator.Get()) animator->SetTrigger("Push");
    _targetMovementPosition.y -= PushDescentUnits * _swingYHalf;
    _targetMovementPosition.z = _swingZ;
    MoveTo(_targetMovementPosition, PushSeconds, true, false);
}

void RopeDropCharacter::Return() {
    CloseTuto.Raise();
    SetSpeed(-PushAnimSpeed);
    // Only z changes, so a push from y 100 turns back at about 90 and still lands at 75.
    _targetMovementPosition.z = _startZ;
    MoveTo(_targetMovementPosition, ReturnSeconds, false, true);
}

void RopeDropCharacter::ArriveAtWall() {
    if (auto* puff = _puff.Get()) puff->Emit(PuffParticles);
    _swinging = false;
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
}

void RopeDropCharacter::OnReleased() {
    if (!_interactable || !_swinging) return;
    SetSpeed(-PushAnimSpeed);
    Vector3 at = GetTransform()->Position();
    if (at.z == _startZ) {
        // A tap shorter than a frame of motion: the push has not moved him
        // off the wall yet. It must stop here too, or it would return and
        // push again with no finger down.
        _moveTween.Cancel(false);
        _targetMovementPosition = at;
        ArriveAtWall();
        return;
    }
    // Taking the current height drops the rest of the descent, and the move below asks for no push
    // on arrival, which ends the chain.
    _targetMovementPosition.y = at.y;
    _targetMovementPosition.z = _startZ;
    // Wall at 5, swing depth -20 and thief at -15 give 0.75 / 25 * 20 = 0.6 s.
    float seconds = FullReleaseSeconds / (_startZ - _swingZ) * (_startZ - at.z);
    MoveTo(_targetMovementPosition, seconds, false, false);
}

void RopeDropCharacter::OnTriggerEnter(engine::Collider* other) {
    if (!_interactable || !other) return;
    auto* collision = other->GetGameObject()->GetComponent<RopeDropCollision>();
    if (!collision) return;
    collision->OnHit();
    auto* model = GetAnimator();
    switch (collision->CollisionType) {
    case CollisionTypes::Coin:
        return;
    case CollisionTypes::Die: {
        // Cleared first, so further triggers, presses and releases are ignored from here on.
        _interactable = false;
        _moveTween.Cancel(false);
        float y = GetTransform()->Position().y;
        float modelY = model ? model->Position().y : y;
        float obstacleY = other->GetTransform()->Position().y;
        // Aims the root so that the model ends 10 below the obstacle: root at 50, model at 48 and
        // obstacle at 47 give 39, which puts the model at 37.
        auto fall = engine::Tween::MoveY(engine::Ref<engine::Transform>(GetTransform()),
                                         y - modelY + obstacleY - DeathBelowObstacle, DeathFallSeconds);
        _moveTween = Utilities::LTweenExtension::GetWrapped(fall, GetGameObject());
        if (auto* animator = _animator.Get()) animator->SetTrigger("Die");
        Died.Raise();
        DeactivateRope();
        return;
    }
    case CollisionTypes::FinishLine: {
        _interactable = false;
        if (auto* animator = _animator.Get()) animator->SetTrigger("Won");
        Managers::VibrationManager::Vibrate(HapticPattern::Success);
        _moveTween.Cancel(false);
        // The model moves here, not the root; without a model the end poses are skipped but Won is
        // still raised.
        if (model) {
            engine::Ref<RopeDropCharacter> self(this);
            auto step = engine::Tween::MoveLocalZ(engine::Ref<engine::Transform>(model), WinStepOutZ,
                                                  WinStepOutSeconds)
                            .SetOnComplete([self] {
                                if (auto* me = self.Get()) me->SetEndAnim(1);
                            });
            _moveTween = Utilities::LTweenExtension::GetWrapped(step, model->GetGameObject());
        }
        Won.Raise();
        DeactivateRope();
        return;
    }
    }
}

// Steps count from 1 and each of the first two starts the next when it completes, about 1.83 s for
// the three; an index outside 1 to 3 does nothing.
void RopeDropCharacter::SetEndAnim(int index) {
    struct Step {
        Vector3 Target;
        float Seconds;
    };
    static const Step steps[] = {
        {Vector3(28.0f, 210.0f, 3.0f), 0.93333334f},
        {Vector3(31.0f, 210.0f, 3.0f), 0.23333333f},
        {Vector3(33.5f, 205.0f, 10.0f), 0.6666667f},
    };
    auto* model = GetAnimator();
    if (index < 1 || index > 3 || !model) return;
    _moveTween.Cancel(false);
    auto move = engine::Tween::MoveLocal(engine::Ref<engine::Transform>(model), steps[index - 1].Target,
                                         steps[index - 1].Seconds);
    if (index < 3) {
        engine::Ref<RopeDropCharacter> self(this);
        move.SetOnComplete([self, index] {
            if (auto* me = self.Get()) me->SetEndAnim(index + 1);
        });
    }
    _moveTween = Utilities::LTweenExtension::GetWrapped(move, model->GetGameObject());
}

void RopeDropCharacter::DeactivateRope() {
    auto* rope = _rope.Get();
    if (!rope) return;
    auto* ropeTransform = rope->GetTransform();
    // Looks only at direct children of the rope object. Each attachment keeps its offset and gets
    // a new target.
    for (int i = 0; i < ropeTransform->ChildCount(); ++i) {
        auto* child = ropeTransform->GetChild(i);
        for (auto* simulated : child->GetGameObject()->GetComponents<engine::Rope>())
            for (int a = 0; a < int(simulated->Attachments().size()); ++a)
                simulated->SetAttachmentTarget(a, engine::Ref<engine::Transform>(ropeTransform),
                                               simulated->Attachments()[size_t(a)].LocalOffset);
    }
}

// The end of a pose is told by the clips: Died is raised at the hit, DiedFinished when the
// detector reports "Die". Other names are ignored.
void RopeDropCharacter::OnAnimEvent(const std::string& name) {
    if (name == "Die")
        DiedFinished.Raise();
    else if (name == "Won")
        WonFinished.Raise();
}

} // namespace RopeDrop
