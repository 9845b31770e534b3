/*
 * Converts finger positions into a ratio of the circle's radius and raises it to listeners.
 */
#include "minigames/shared/JoystickRatio_InputBase.h"

#include "engine/render/Screen.h"

#include <algorithm>

JoystickRatio_InputBase::JoystickRatio_InputBase()
    : _dpadRadius(RadiusForScreenWidth(engine::Screen::Width())) {}

// Integer division: 1080 pixels give 216, while 4 give 0, which is raised to 1.
float JoystickRatio_InputBase::RadiusForScreenWidth(int widthPixels) {
    // Whole pixels, as the width comes; never 0, or every ratio would be a division by zero.
    return float(std::max(1, widthPixels / 5));
}

engine::Vector2 JoystickRatio_InputBase::RatioAt(const engine::Vector2& position) const {
    return (position - _dpadCenter) / _dpadRadius;
}

void JoystickRatio_InputBase::OnObjectDragged(const engine::PointerEventData& data) {
    _currentClickPosition = data.Position;
    _currentDistance = engine::Vector2::Distance(data.Position, _dpadCenter);
    // With radius 100 and the finger 150 right of the centre, the centre moves 50 right and the
    // ratio becomes 1. This must precede RatioAt, which reads the centre.
    if (_currentDistance > _dpadRadius)
        _dpadCenter = data.Position - (data.Position - _dpadCenter).Normalized() * _dpadRadius;
    currentDeltaRatio = RatioAt(data.Position);
    OnDragging.Raise(engine::Vector3(currentDeltaRatio.x, currentDeltaRatio.y, 0.0f));
}

void JoystickRatio_InputBase::RaiseSelected(const engine::PointerEventData& data) {
    OnSelected.Raise(engine::Vector3(data.Delta.x, data.Delta.y, 0.0f));
}
