/*
 * Turns pointer events into a floating stick. The first finger down fixes the centre and steers;
 * its drags give an offset of at most one radius, raised through OnDragging, and when it lifts,
 * the earliest finger still down takes over. OnRelease follows once no finger is left in Touches.
 */
#include "minigames/StealthMaster/StealthMasterInputManager.h"

#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

using engine::Vector2;
using engine::Vector3;

void StealthMasterInputManager::Awake() {
    _dpadRadius = float(engine::Screen::Width()) / ScreenWidthsPerRadius;
}

StealthMasterInputManager::TouchRecord* StealthMasterInputManager::Find(int pointerId) {
    auto it = std::find_if(Touches.begin(), Touches.end(),
                           [pointerId](const TouchRecord& t) { return t.PointerId == pointerId; });
    return it == Touches.end() ? nullptr : &*it;
}

void StealthMasterInputManager::OnPointerDown(const engine::PointerEventData& data) {
    if (Touches.empty()) {
        _dpadCenter = data.Position;
        _currentClickPosition = data.Position;
        _isReleased = false;
        CurrentActiveTouch = data.PointerId;
        isFirstClick = false;
        OnSelected.Raise(Vector3(data.Delta.x, data.Delta.y, 0));
    }
    // A repeated press of a listed pointer updates its record; a second record would outlive the
    // single erase in OnPointerUp and keep the stick held.
    if (auto* known = Find(data.PointerId))
        known->Position = data.Position;
    else
        Touches.push_back({data.PointerId, data.Position});
}

void StealthMasterInputManager::OnDrag(const engine::PointerEventData& data) {
    if (Touches.empty()) return;
    if (auto* known = Find(data.PointerId)) known->Position = data.Position;
    // The radius test guards the divisions below, as the radius is only set in Awake.
    if (data.PointerId != CurrentActiveTouch || _dpadRadius <= 0.0f) return;
    _currentClickPosition = data.Position;
    _currentDistance = Vector2::Distance(_dpadCenter, _currentClickPosition);
    // Past the rim the centre is pulled along behind the finger: centre (0, 0), radius 100 and
    // finger (150, 0) give distance 150, centre (50, 0) and ratio (1, 0).
    if (_currentDistance > _dpadRadius) {
        Vector2 direction = (_currentClickPosition - _dpadCenter) / _currentDistance;
        _dpadCenter = _currentClickPosition - direction * _dpadRadius;
    }
    currentDeltaRatio = (_currentClickPosition - _dpadCenter) / _dpadRadius;
    OnDragging.Raise(Vector3(currentDeltaRatio.x, currentDeltaRatio.y, 0));
}

void StealthMasterInputManager::OnPointerUp(const engine::PointerEventData& data) {
    auto it = std::find_if(Touches.begin(), Touches.end(),
                           [&](const TouchRecord& t) { return t.PointerId == data.PointerId; });
    if (it == Touches.end()) return;
    Touches.erase(it);
    if (Touches.empty()) {
        ReleaseAll();
        return;
    }
    if (data.PointerId != CurrentActiveTouch) return;
    // The next finger steers on from where the stick stood at the last full release.
    const TouchRecord& next = Touches.front();
    CurrentActiveTouch = next.PointerId;
    _currentClickPosition = next.Position;
    // With radius 100, a saved ratio of (0.5, 0) and the finger at (300, 200), the centre lands on
    // (250, 200).
    _dpadCenter = next.Position - lastDeltaRatio * _dpadRadius;
}

void StealthMasterInputManager::ReleaseAll() {
    lastDeltaRatio = currentDeltaRatio;
    CurrentActiveTouch = -1;
    Touches.clear();
    // Keeps OnRelease to one call per press; the flag is set before the event, so a listener
    // already sees the stick released.
    if (_isReleased) return;
    _isReleased = true;
    OnRelease.Raise();
}

void StealthMasterInputManager::Update() {
    // The platform dropped a pointer-up: nothing touches, yet fingers are listed.
    if (engine::Input::TouchCount() == 0 && !Touches.empty()) ReleaseAll();
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
