#pragma once
// The dusting brush, steered by a ratio joystick: the ratio maps onto the
// brush's local box (centre plus ratio times half the box), and while a
// paint stage runs the brush smooth-damps there. While the finger is down
// its painter and its dust particles are on (a finger kept down into a pick
// stage keeps them on, the brush standing still).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/extras/SpherePainter.h"
#include "engine/math/Vector3.h"
#include "minigames/shared/JoystickRatio_InputManager.h"

class FingerPrint_Brush : public engine::Component {
public:
    void StartBrush();
    void EndBrush();
    void Selected(engine::Vector3 delta);
    void Released();
    void Dragging(engine::Vector3 ratio);
    void Update() override;

    // The target is where the brush stands now.
    void ResetTarget();
    bool IsStageRunning() const { return _isStageRunning; }
    const engine::Vector3& TargetMovementPosition() const { return _targetMovementPosition; }
    // The box centre plus ratio times the half box, at local depth z.
    engine::Vector3 TargetFor(const engine::Vector3& ratio, float z) const;

    // ---- Template data ----
    engine::Ref<JoystickRatio_InputManager> _input;
    engine::Ref<engine::GameObject> _particlesContainer;
    engine::Ref<engine::Animator> _animator;
    float _minClampX = -1.0f;
    float _maxClampX = 1.0f;
    float _maxClampY = 1.0f;
    float _minClampY = -1.0f;
    engine::Ref<engine::SpherePainter> _painter;
    float _smoothDampTime = 0.1f;

    engine::Vector3 velocity;

private:
    void ShowTools(bool shown);

    engine::Vector3 _targetMovementPosition;
    engine::Vector3 _finalPosition;
    bool _isStageRunning = false;
};
