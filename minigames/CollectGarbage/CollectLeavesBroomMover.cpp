/*
 * Turns the player's finger into broom motion. The first press is spent on the thief and swaps the
 * press listener; later presses, drags and releases count only while Enable is set, which the
 * intro does from outside. A press fixes the grab offset through Move, each drag calls Move again
 * to set velocity and heading, and a release drops the offset. _vibrating spaces out the drag
 * haptics, and _playHairParticle, set by the magnet, picks their kind.
 */
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Input/InputPositionUtil.h"
#include "minigames/CollectGarbage/CollectDiamondsThiefBehaviour.h"
#include "minigames/CollectGarbage/CollectLeavesBaseMagnet.h"

#include <cmath>

namespace CollectGarbage {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// The share of the way to cover in time t. With d = 10 and t = 0.02 it is 1 - e^-0.2, about 0.18;
// a negative d means no damping and gives the whole way.
float CollectLeavesBroomMover::DampingFactor(float d, float t) {
    if (d < 0.0f) return 1.0f;
    return 1.0f - std::exp(-d * t);
}

// Scales x and z together so that the direction holds. An offset of (40, 0, -60) with t = 0.02 and
// a limit of 1500 gives x 2000 and z -3000, which become 1000 and -1500. y is not limited, and t
// must not be zero.
Vector3 CollectLeavesBroomMover::LimitedVelocity(const Vector3& o, float t, float maxVelocity) {
    float vx = o.x / t, vz = o.z / t;
    if (std::fabs(vz) > maxVelocity) {
        vx = vx / vz * Mathf::Sign(vz) * maxVelocity;
        vz = Mathf::Sign(vz) * maxVelocity;
    }
    // Runs on the values the z limit left. It can only shrink vz further, so both components end
    // within the limit.
    if (std::fabs(vx) > maxVelocity) {
        vz = vz / vx * Mathf::Sign(vx) * maxVelocity;
        vx = Mathf::Sign(vx) * maxVelocity;
    }
    return Vector3(vx, o.y / t, vz);
}

// Drags and releases are attached from the start but do nothing until Enable is set.
void CollectLeavesBroomMover::Initialize() {
    auto* input = _collectHairsInputManager.Get();
    if (!input) return;
    input->PointerDownInput.Attach(this, &CollectLeavesBroomMover::ThiefTapListener);
    input->DragInput.Attach(this, &CollectLeavesBroomMover::OnObjectDragged);
    input->PointerUpInput.Attach(this, &CollectLeavesBroomMover::OnObjectReleased);
}

// The manager calls this once all loot is in, so that drags no longer steer the broom during the
// finish delay.
void CollectLeavesBroomMover::Dispose() {
    auto* input = _collectHairsInputManager.Get();
    if (!input) return;
    input->PointerDownInput.Detach(this, &CollectLeavesBroomMover::OnObjectSelected);
    input->DragInput.Detach(this, &CollectLeavesBroomMover::OnObjectDragged);
    input->PointerUpInput.Detach(this, &CollectLeavesBroomMover::OnObjectReleased);
}

void CollectLeavesBroomMover::ThiefTapListener(const engine::PointerEventData&) {
    if (auto* input = _collectHairsInputManager.Get()) {
        // The listener replaces itself, so the thief is told of one tap only and later presses go
        // to the broom.
        input->PointerDownInput.Detach(this, &CollectLeavesBroomMover::ThiefTapListener);
        input->PointerDownInput.Attach(this, &CollectLeavesBroomMover::OnObjectSelected);
    }
    if (auto* thief = _thief.Get()) thief->Tapped();
}

void CollectLeavesBroomMover::OnObjectSelected(const engine::PointerEventData& data) {
    if (!Enable) return;
    Managers::VibrationManager::Vibrate();
    // The first Move after a release only takes the grab offset, so the broom does not jump to the
    // finger.
    Move(data.Position);
    if (auto* bin = _baseMagnet.Get()) bin->Enable = true;
}

void CollectLeavesBroomMover::OnObjectReleased(const engine::PointerEventData&) {
    if (!Enable) return;
    // Makes the next Move measure a new offset, as the next press may land anywhere.
    _centerTaken = false;
}

void CollectLeavesBroomMover::StartVibrateWait() {
    _vibrating = true;
    // The callback holds a Ref, not a bare pointer, since the broom may be gone when the wait
    // ends.
    engine::Ref<CollectLeavesBroomMover> self(this);
    engine::TweenHandle wait =
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), VibrateWaitSeconds, [self] {
            if (auto* me = self.Get()) me->_vibrating = false;
        });
    _vibrateWaitTween = Utilities::TweenWrapper(wait, GetGameObject());
}

void CollectLeavesBroomMover::OnObjectDragged(const engine::PointerEventData& data) {
    if (!Enable) return;
    if (_playHairParticle) {
        if (auto* spray = _particleSystem3.Get()) spray->Emit(LootSprayCount);
        // Only the haptic is held back by the wait; the spray and dust are emitted on every drag.
        if (!_vibrating) {
            Managers::VibrationManager::Vibrate(HapticPattern::MediumImpact);
            StartVibrateWait();
        }
    } else if (!_vibrating) {
        Managers::VibrationManager::Vibrate();
        StartVibrateWait();
    }
    if (auto* dust = _particleSystem1.Get()) dust->Emit(DustCount);
    if (auto* dust = _particleSystem2.Get()) dust->Emit(DustCount);
    Move(data.Position);
}

Vector3 CollectLeavesBroomMover::BroomPosition() const {
    if (auto* body = _rigidbody.Get()) return body->Position();
    return GetTransform()->Position();
}

void CollectLeavesBroomMover::Move(const engine::Vector2& screenPosition) {
    Vector3 w =
        Utilities::InputPositionUtil::ScreenToWorldPosition(screenPosition, _camera.Get(), FloorPlaneY);
    Vector3 broom = BroomPosition();
    // With the finger at x = 5 and the broom at 3, the offset is 2. A drag to 9 then leaves 9 - 2
    // - 3 = 4 to go.
    if (!_centerTaken) {
        _posDifference = w - broom;
        _centerTaken = true;
    }
    Vector3 o = w - _posDifference - broom;
    // A zero offset has no direction, and the heading below is worked out from it.
    if (o == Vector3::Zero()) return;
    float t = engine::Time::FixedDeltaTime();
    // Written on each move, so MoveDampening and not the scene's value sets the pace.
    Dampening = MoveDampening;
    float f = DampingFactor(Dampening, t);
    // The undamped velocity would cover the whole offset in one physics step; the factor cuts it
    // to a share of that.
    Vector3 v = LimitedVelocity(o, t, _maxVelocity) * f;
    auto* body = _rigidbody.Get();
    if (body) body->SetVelocity(v);

    // Face the way it goes; with no turning damping the turn is whole at once.
    float a = std::atan2(o.x, o.z) * Mathf::Rad2Deg;
    Vector3 up = GetTransform()->Up();
    float h = std::atan2(up.x, up.z) * Mathf::Rad2Deg;
    float delta = Mathf::DeltaAngle(a, h);
    float r = DampingFactor(RotationDampening, t);
    Quaternion look = Quaternion::LookRotation(o);
    // Only the yaw is kept, so a height difference in the offset does not tilt the broom.
    Quaternion target = Quaternion::Euler(0, look.EulerAngles().y, 0);
    Quaternion current = body ? body->Rotation() : GetTransform()->Rotation();
    // The division and multiplication by t cancel out, which leaves the angle in degrees times r
    // as the blend factor.
    Quaternion turned = Quaternion::Slerp(current, target, std::fabs(delta / t * r) * t);
    if (body)
        body->MoveRotation(turned);
    else
        GetTransform()->SetRotation(turned);
}

} // namespace CollectGarbage
