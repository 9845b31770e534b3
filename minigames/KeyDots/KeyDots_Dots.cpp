/*
 * Moves a pin along a vertical track and announces when it comes into or out of reach of its
 * ghost. A drag sets a target height and raises OnMove with the change as a share of the track;
 * linked pins apply that share, or its negative, to their own tracks. Update eases the pin to its
 * target and checks the distance to the ghost. Init has to run first, as it sets the track length,
 * the positions and the links.
 */
#include "minigames/KeyDots/KeyDots_Dots.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Input/InputPositionUtil.h"
#include "minigames/KeyDots/KeyDots_MinigameManager.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
} // namespace

float KeyDots_Dots::Height() const {
    return GetTransform()->Position().y;
}

// Without a ghost the height comes from the track: _correctPosition 0.25 between bottom 0 and top
// 4 gives 1.
float KeyDots_Dots::GhostHeight() const {
    auto* ghost = _ghost.Get();
    return ghost ? ghost->GetTransform()->Position().y
                 : Lerp(_borders.bottom, _borders.top, _correctPosition);
}

void KeyDots_Dots::Init() {
    _mesh = GetComponent<engine::MeshRenderer>();
    if (auto* mesh = _mesh.Get()) _normalMat = mesh->SharedMaterial();
    _maxDistance = std::abs(_borders.bottom - _borders.top);
    SetOwnAndGhostPosition();
    SetCommunications();
    // Follows the placement above, so the pin starts at rest on its target; x and z of the target
    // stay as set here.
    _targetPos = _lastPos = _finalPos = GetTransform()->Position();
    levelEnd = false;
    _distanceToGhost = std::abs(Height() - GhostHeight());
    // A pin that starts in place is announced during Init, so listeners of PlacementAnnouncer must
    // attach earlier.
    if (_distanceToGhost < _connectingThresold) {
        _inside = true;
        SetInOrOut(true);
    }
}

void KeyDots_Dots::SetOwnAndGhostPosition() {
    Vector3 p = GetTransform()->Position();
    p.y = Lerp(_borders.bottom, _borders.top, _initialPosition);
    GetTransform()->SetPosition(p);
    if (auto* ghost = _ghost.Get())
        ghost->GetTransform()->SetPosition(
            Vector3(p.x, Lerp(_borders.bottom, _borders.top, _correctPosition), p.z));
}

void KeyDots_Dots::SetCommunications() {
    for (auto& link : _whoEffectThis) {
        auto* driver = link._dot.Get();
        // A pin linked to itself would answer its own moves, so such a link is skipped like an
        // empty one.
        if (!driver || driver == this) continue;
        if (link._relationship == EffectType::Opposite)
            driver->OnMove.Attach(this, &KeyDots_Dots::MoveOutsideOpposite);
        else
            driver->OnMove.Attach(this, &KeyDots_Dots::MoveOutsideNormal);
        driver->OnStop.Attach(this, &KeyDots_Dots::Stop);
    }
}

// Callers flip _inside first and call this only on a change, so +1 and -1 alternate and a listener
// can sum them into a count of placed pins.
void KeyDots_Dots::SetInOrOut(bool inside) {
    auto* ghost = _ghost.Get();
    if (inside) {
        if (auto* mesh = _mesh.Get(); mesh && _greenMat) mesh->SetSharedMaterial(_greenMat);
        if (ghost) ghost->GetGameObject()->SetActive(false);
        Managers::VibrationManager::Vibrate(HapticPattern::RigidImpact);
        PlacementAnnouncer.Raise(1);
    } else {
        if (ghost) ghost->GetGameObject()->SetActive(true);
        if (auto* mesh = _mesh.Get(); mesh && _normalMat) mesh->SetSharedMaterial(_normalMat);
        Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
        PlacementAnnouncer.Raise(-1);
    }
}

void KeyDots_Dots::OnObjectDragged(const engine::PointerEventData& data) {
    auto* game = KeyDots_MinigameManager::Instance();
    auto* camera = game ? game->MiniGameCamera() : nullptr;
    if (!camera) return;
    _posFromScreen = Utilities::InputPositionUtil::ScreenToWorldPositionZ(data.Position, camera,
                                                                          GetTransform()->Position().z);
    DragToHeight(_posFromScreen.y);
}

void KeyDots_Dots::DragToHeight(float worldY) {
    // The borders may come in either order, but clamp needs the lower one first.
    float low = std::min(_borders.bottom, _borders.top), high = std::max(_borders.bottom, _borders.top);
    _targetPos.y = std::clamp(worldY, low, high);
    MoveItself();
}

void KeyDots_Dots::MoveItself() {
    // Measured from where the pin has eased to, not from the previous target.
    _change = _targetPos.y - _lastPos.y;
    if (std::abs(_change) <= MoveThreshold) return;
    _isMoving = true;
    // Loaded tracks have a length; a hand-built zero one moves nothing linked.
    _value = _maxDistance > 0.0f ? _change / _maxDistance : 0.0f;
    OnMove.Raise(_value);
}

// Raises no OnMove itself, so a drag reaches only directly linked pins and cannot circle between
// pins that drive each other.
void KeyDots_Dots::MoveBy(float share) {
    _isMoving = true;
    float low = std::min(_borders.bottom, _borders.top), high = std::max(_borders.bottom, _borders.top);
    // A driver moving 1 on a track of 4 sends 0.25, which is 0.5 on a track of 2. Starting from
    // _lastPos keeps repeated drag events from adding up while the pin is still easing.
    _targetPos.y = std::clamp(_lastPos.y + share * _maxDistance, low, high);
}

void KeyDots_Dots::MoveOutsideNormal(float value) {
    MoveBy(value);
}

void KeyDots_Dots::MoveOutsideOpposite(float value) {
    MoveBy(-value);
}

void KeyDots_Dots::Stop(bool itself) {
    _isMoving = false;
    // Passes on false, so followers stop without raising OnStop in turn.
    if (itself) OnStop.Raise(false);
}

float KeyDots_Dots::ReturnRatioFromPositionChange(float positionYChange) const {
    return _maxDistance > 0.0f ? positionYChange / _maxDistance : 0.0f;
}

float KeyDots_Dots::ReturnChangeFromRatio(float ratio) const {
    return ratio * _maxDistance;
}

void KeyDots_Dots::Update() {
    if (levelEnd) return;
    float height = _finalPos.y;
    if (_isMoving) {
        // _velocity carries over between frames and must persist for the easing to stay smooth.
        Vector3 p = Vector3::SmoothDamp(GetTransform()->Position(), _targetPos, _velocity, _smoothTime,
                                        engine::Time::DeltaTime());
        _finalPos = _lastPos = p;
        GetTransform()->SetPosition(p);
        height = p.y;
    }
    _distanceToGhost = std::abs(height - GhostHeight());
    // Both tests are strict, so a pin exactly at the threshold keeps its state.
    if (_inside && _distanceToGhost > _connectingThresold) {
        _inside = false;
        SetInOrOut(false);
    }
    if (!_inside && _distanceToGhost < _connectingThresold) {
        _inside = true;
        SetInOrOut(true);
    }
}
