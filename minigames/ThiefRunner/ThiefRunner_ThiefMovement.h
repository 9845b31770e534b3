#pragma once
// The run of one skin. It waits for the intro, then for a tap; the first tap
// starts the run (the "Run" trigger once). While running it moves the
// forward object along world forward at the forward speed, and each drag of
// the running thief moves the sideways target by sensitivity x pixels x
// (100 / screen width), within the clamps; the body follows the target
// smoothly. Finished (a win or an arrest), it stops for good.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "minigames/ThiefRunner/ThiefRunner_InputController.h"

class ThiefRunner_Gameplay;
class ThiefRunner_ThiefController;

class ThiefRunner_ThiefMovement : public engine::Component {
public:
    ~ThiefRunner_ThiefMovement() override;
    void Init(ThiefRunner_Gameplay* gamePlay, float forwardSpeed);
    // Stops listening to the input (idempotent).
    void DeInit();
    void WaitForTap() { isWaitingForTap = true; }
    void FinishMovement() { isMovementFinish = true; }
    void OnDrag(float deltaX);
    void OnSelect();
    void Update() override;

    bool IsRunning() const { return isRunning; }
    bool IsWaitingForTap() const { return isWaitingForTap; }
    bool IsFirstClickOccured() const { return _isFirstClickOccured; }
    bool IsMovementFinish() const { return isMovementFinish; }
    float TargetX() const { return _targetMovementPosition.x; }
    float ForwardSpeed() const { return _forwardSpeed; }

    engine::Ref<ThiefRunner_InputController> _input;
    engine::Ref<engine::Transform> _forwardObject;
    engine::Ref<engine::Transform> _movingObject;
    // Gets "Run" at the first tap.
    engine::Ref<ThiefRunner_ThiefController> _thief;
    float _leftClamp = -3.0f;
    float _rightClamp = 3.0f;
    float _controllerSensitivity = 1.0f;
    float _smoothTime = 0.06f;

private:
    bool isRunning = false;
    bool isMovementFinish = false;
    bool isWaitingForTap = false;
    bool _isFirstClickOccured = false;
    bool _subscribed = false;
    float velocity = 0.0f;
    engine::Vector3 _targetMovementPosition;
    engine::Vector3 _forwardVelocity;
    float _forwardSpeed = 0.0f;
    engine::Vector3 _finalPosition;
    engine::Ref<ThiefRunner_Gameplay> _gamePlay;
};
