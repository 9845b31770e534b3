#pragma once
// The ratio joystick with memory: a release keeps the ratio, and the next
// press places the circle so that a finger that does not move goes on
// producing it. The brush of FingerPrint stays where it was left this way.
#include "minigames/shared/JoystickRatio_InputBase.h"

class JoystickRatio_InputManager : public JoystickRatio_InputBase {
public:
    // The ratio kept at the last release; (0, 0) before the first.
    const engine::Vector2& LastDeltaRatio() const { return lastDeltaRatio; }

protected:
    void OnObjectSelected(const engine::PointerEventData& data) override;
    void OnObjectReleased(const engine::PointerEventData& data) override;

private:
    engine::Vector2 lastDeltaRatio;
};
