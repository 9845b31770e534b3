#pragma once
// The ratio joystick without memory: every press centres the circle on the
// finger (ratio 0) and a release sets the ratio back to zero.
#include "minigames/shared/JoystickRatio_InputBase.h"

class JoystickRatioMemoryless_InputManager : public JoystickRatio_InputBase {
protected:
    void OnObjectSelected(const engine::PointerEventData& data) override;
    void OnObjectReleased(const engine::PointerEventData& data) override;
};
