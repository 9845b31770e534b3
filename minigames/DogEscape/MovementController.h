#pragma once
// Moves the thief with the character controller, once a frame while he
// runs. The move is the move vector times _moveSpeed times the frame time,
// and the forward part of the vector is itself _moveSpeed: the thief runs
// at _moveSpeed squared (36 units a second with the default 6), and a jump
// rises at _moveSpeed times the vertical speed. The vertical speed keeps
// falling while he stands; only each frame's move is clamped (to 50 times
// _moveSpeed a second). A tap is used or dropped by the next frame; in the
// air it double-jumps once per ground contact, also after walking off an edge.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/CharacterController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class DogEscapeController;
class PlayerController;

class MovementController : public engine::Component {
public:
    static constexpr float VerticalClamp = 50.0f;

    engine::CharacterController* CharacterController() const { return _characterController.Get(); }

    void Init(PlayerController* playerController);
    void Jump() { _jumpInput = true; }
    void Run_Start();
    void Run_Stop() { _currentSpeed = 0.0f; }
    void Movement_Update();

    // ---- Run state, read by tests ----
    float DirectionY() const { return _directionY; }
    bool CanDoubleJump() const { return _canDoubleJump; }
    bool JumpInput() const { return _jumpInput; }
    float CurrentSpeed() const { return _currentSpeed; }

    // ---- Template data ----
    engine::Ref<engine::CharacterController> _characterController;
    float _moveSpeed = 6.0f;
    float _jumpSpeed = 12.0f;
    // Added to the jump speed for the second jump (not multiplied).
    float _doubleJumpMultiplier = -1.5f;
    float _gravity = 16.0f;

private:
    engine::Ref<PlayerController> _playerController;
    engine::Ref<DogEscapeController> _controller;
    engine::Vector3 _moveVector;
    bool _jumpInput = false;
    bool _canDoubleJump = false;
    float _directionY = 0.0f;
    float _currentSpeed = 0.0f;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
