/*
 * Measures each drag from a stored start point, turns the offset into an angle and raises the
 * matching direction. A press sets that point, a long enough drag moves it on, and a release
 * zeroes it, which silences drags until the next press.
 */
#include "minigames/DotSync/DotSyncInput.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace DotSync {

// Each direction has a sector 0.25 wide (45 degrees) centred on it; Left covers both ends because
// the angle wraps there. An offset of (100, 100) gives 0.25, so UpRight.
std::optional<Direction> DotSyncInput::DirectionOfTurn(float t) {
    if (t > 0.375f && t < 0.625f) return Direction::Up;
    if (t > -0.625f && t < -0.375f) return Direction::Down;
    if (t < -0.875f || t > 0.875f) return Direction::Left;
    if (t > -0.125f && t < 0.125f) return Direction::Right;
    if (t > 0.125f && t < 0.375f) return Direction::UpRight;
    if (t > 0.625f && t < 0.875f) return Direction::UpLeft;
    if (t > -0.375f && t < -0.125f) return Direction::DownRight;
    if (t > -0.875f && t < -0.625f) return Direction::DownLeft;
    return std::nullopt;
}

std::optional<Direction> DotSyncInput::DirectionOf(const engine::Vector2& delta) {
    return DirectionOfTurn(std::atan2(delta.y, delta.x) / engine::Mathf::PI);
}

void DotSyncInput::InitOnActivate() {
    MultiTouchSupport = false;
}

void DotSyncInput::OnObjectSelected(const engine::PointerEventData& data) {
    _pos = data.Position;
}

void DotSyncInput::OnObjectDragged(const engine::PointerEventData& data) {
    if (_pos.SqrMagnitude() < 1e-10f) return;
    engine::Vector2 d = data.Position - _pos;
    if (d.Magnitude() < _minSwipeLength) return;
    if (auto direction = DirectionOf(d)) Swiped.Raise(*direction);
    _pos = data.Position;
}

void DotSyncInput::OnObjectReleased(const engine::PointerEventData&) {
    _pos = engine::Vector2(0, 0);
}

} // namespace DotSync
