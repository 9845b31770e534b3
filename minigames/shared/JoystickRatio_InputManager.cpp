/*
 * Shifts the circle under the finger to carry a ratio over: with a kept ratio of (0.5, 0) and
 * radius 100, a press at x 300 centres it at x 250.
 */
#include "minigames/shared/JoystickRatio_InputManager.h"

void JoystickRatio_InputManager::OnObjectSelected(const engine::PointerEventData& data) {
    _currentClickPosition = data.Position;
    _dpadCenter = data.Position - lastDeltaRatio * _dpadRadius;
    RaiseSelected(data);
}

void JoystickRatio_InputManager::OnObjectReleased(const engine::PointerEventData&) {
    lastDeltaRatio = currentDeltaRatio;
    _dpadCenter = _currentClickPosition - currentDeltaRatio * _dpadRadius;
    currentDeltaRatio = RatioAt(_currentClickPosition);
    OnRelease.Raise();
}
