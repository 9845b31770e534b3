/*
 * Turns the queued tap, gravity and the run speed into one character controller move per frame,
 * and tells the animator and the run controller about each jump. Init must come first for those
 * two to be reached; without them the thief still moves.
 */
#include "minigames/DogEscape/MovementController.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "minigames/DogEscape/AnimatorController.h"
#include "minigames/DogEscape/DogEscapeController.h"
#include "minigames/DogEscape/PlayerController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

void MovementController::Init(PlayerController* playerController) {
    _playerController = playerController;
    _controller = DogEscapeController::Instance();
}

void MovementController::Run_Start() {
    // A tap left from before the start is dropped, and after a restart in the air he must touch
    // the ground before he can jump again.
    _jumpInput = false;
    _canDoubleJump = false;
    _directionY = 0.0f;
    _moveVector = engine::Vector3::Zero();
    _currentSpeed = _moveSpeed;
}

void MovementController::Movement_Update() {
    auto* cc = _characterController.Get();
    if (!cc) return;
    auto* player = _playerController.Get();
    auto* animator = player ? player->AnimatorControl() : nullptr;
    auto* controller = _controller.Get();
    float dt = engine::Time::DeltaTime();

    _moveVector.x = 0.0f;
    _moveVector.z = _currentSpeed;
    if (cc->IsGrounded()) {
        _canDoubleJump = true;
        if (_jumpInput) {
            // Set, not added, so the fall speed built up while standing does not weaken the jump.
            // With the defaults and a 0.02 s frame, 12 drops to 11.68 before the first move.
            _directionY = _jumpSpeed;
            if (animator) animator->Jump();
            if (controller) controller->OnFirstJump();
        } else if (animator) {
            animator->EndJump();
        }
    } else if (_jumpInput && _canDoubleJump) {
        _canDoubleJump = false;
        // By default 12 - 1.5 = 10.5, replacing whatever rise or fall he had.
        _directionY = _jumpSpeed + _doubleJumpMultiplier;
        if (animator) animator->DoubleJump();
        if (controller) controller->OnSecondJump();
    }
    _directionY -= _gravity * dt;
    _moveVector.y = engine::Mathf::Clamp(_directionY, -VerticalClamp, VerticalClamp);
    cc->Move(_moveVector * (_moveSpeed * dt));
    _jumpInput = false;
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
