/*
 * Recentres the circle at each press and zeroes the ratio at release.
 */
#include "minigames/shared/JoystickRatioMemoryless_InputManager.h"

void JoystickRatioMemoryless_InputManager::OnObjectSelected(const engine::PointerEventData& data) {
    _currentClickPosition = data.Position;
    _dpadCenter = data.Position;
    RaiseSelected(data);
}

void JoystickRatioMemoryless_InputManager::OnObjectReleased(const engine::PointerEventData&) {
    // Zeroed before the event, so release listeners already read zero.
    currentDeltaRatio = engine::Vector2(0.0f, 0.0f);
    OnRelease.Raise();
}
