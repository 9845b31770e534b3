#pragma once
// Moves the scanner inside a box of its parent's space from the joystick's
// ratio: the box centre plus the ratio times the half box, smooth-damped.
// A press turns the ray on, a release off. Positions are local throughout,
// so a scanner under a moved parent stays where it was authored.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "minigames/shared/JoystickRatio_InputManager.h"

class Xrayrob_DeviceDetector;

class Xrayrob_DeviceMovement : public engine::Component {
public:
    void Init();
    void Update() override;

    void Dragged(engine::Vector3 ratio);
    void Selected(engine::Vector3 delta);
    void Released();

    // The box centre plus ratio times the half box, at local depth z.
    engine::Vector3 TargetFor(const engine::Vector3& ratio, float z) const;
    const engine::Vector3& TargetMovementPosition() const { return _targetMovementPosition; }

    // ---- Template data ----
    engine::Ref<JoystickRatio_InputManager> _input;
    float _upClamp = 1.0f;
    float _downClamp = -1.0f;
    float _leftClamp = -1.0f;
    float _rightClamp = 1.0f;
    engine::Ref<Xrayrob_DeviceDetector> _detector;
    float _smoothTime = 0.05f;

    bool isRunning = false;

private:
    engine::Vector3 _targetMovementPosition;
    engine::Vector3 _finalPosition;
    engine::Vector3 _velocity;
    bool _subscribed = false;
};
