/*
 * Moves one cable end between resting, being dragged and gliding to a joint. The touch handlers
 * leave flags and a target point for Update to apply to the transform; the spring back is the
 * exception, run by a tween. OnTriggerEnter finds the match and calls Connect on both ends, after
 * which _interactable stays false and touches are ignored until Initialize runs again.
 */
#include "minigames/CableConnection/RopeController.h"

#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Input/InputPositionUtil.h"
#include "game/Utilities/LTweenExtension.h"

namespace CableConnection {

using engine::Vector3;

// The position at this moment becomes the rest point, used for the spring back and the joint, so
// the end must already be in place.
void RopeController::Initialize(engine::Camera* camera) {
    _camera = camera;
    _collider = GetComponent<engine::Collider>();
    _interactable = true;
    _initialPosition = _targetMovementPosition = GetTransform()->Position();
}

Vector3 RopeController::PointerOnMyPlane(const engine::PointerEventData& data) const {
    float z = GetTransform()->Position().z;
    Vector3 at = Utilities::InputPositionUtil::ScreenToWorldPositionZ(data.Position, _camera.Get(), z);
    at.z = z;
    return at;
}

void RopeController::OnObjectSelected(const engine::PointerEventData& data) {
    if (!_interactable) return;
    _draggable = true;
    // The spring back would otherwise keep moving the transform while Update holds it under the
    // finger.
    _releaseTween.Cancel(false);
    _targetMovementPosition = PointerOnMyPlane(data);
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
}

void RopeController::OnObjectDragged(const engine::PointerEventData& data) {
    if (!_interactable) return;
    _targetMovementPosition = PointerOnMyPlane(data);
}

void RopeController::OnObjectReleased(const engine::PointerEventData&) {
    if (!_interactable) return;
    _draggable = false;
    _releaseTween.Cancel(false);
    auto back =
        engine::Tween::Move(engine::Ref<engine::Transform>(GetTransform()), _initialPosition, ReleaseSeconds)
            .SetEase(engine::Ease::OutElastic);
    _releaseTween = Utilities::LTweenExtension::GetWrapped(back, GetGameObject());
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
}

void RopeController::Update() {
    auto* t = GetTransform();
    if (_draggable && _interactable) {
        t->SetPosition(_targetMovementPosition);
        return;
    }
    if (!_goToEnd) return;
    // The step is per frame, not per second: an end 2 units away needs about 20 frames. The exact
    // comparison below relies on the last step landing on the target itself.
    t->SetPosition(Vector3::MoveTowards(t->Position(), _targetMovementPosition, GlidePerFrame));
    if (t->Position() != _targetMovementPosition) return;
    _goToEnd = false;
    Managers::VibrationManager::Vibrate(HapticPattern::MediumImpact);
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    if (auto* particle = _particle.Get()) particle->SetActive(true);
}

void RopeController::OnTriggerEnter(engine::Collider* other) {
    if (!_interactable || !_draggable || !other) return;
    auto* partner = other->GetGameObject()->GetComponent<RopeController>();
    if (!partner || partner == this || partner->SlotColor != SlotColor) return;
    // Rest points, not current positions: ends resting at x 0 and x 4 join at x 2 wherever the
    // drag met them.
    Vector3 joint = (_initialPosition + partner->GetInitialPosition()) * 0.5f;
    Connect(joint);
    partner->Connect(joint);
    GetTransform()->SetPosition(partner->GetTransform()->Position());
    Snapped.Raise();
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
}

void RopeController::Connect(const Vector3& pos) {
    _goToEnd = true;
    _targetMovementPosition = pos;
    // With _interactable off, the finger lifting later cannot reach the code that starts the
    // spring back.
    _interactable = _draggable = false;
    // A partner caught on its spring back goes to the joint at once.
    _releaseTween.Cancel(false);
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
}

} // namespace CableConnection
