/*
 * Switches the thief's control and movement on and off by attaching and detaching event handlers.
 * Init must store the input component before Control_Start, which otherwise does nothing. A tap is
 * only queued in the movement component and is used when this component's update event next runs
 * the movement. A stumble with a target point suspends both, tweens the thief there and starts
 * both again when the tween completes.
 */
#include "minigames/DogEscape/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/tween/Tween.h"
#include "minigames/DogEscape/AnimatorController.h"
#include "minigames/DogEscape/MovementController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

using engine::Ref;

void PlayerController::Init(GameMechBehaviours::GameItems::DragInputHandler* inputHandler) {
    _inputHandler = inputHandler;
    if (auto* movement = _movementControl.Get()) movement->Init(this);
}

void PlayerController::Control_Start() {
    auto* input = _inputHandler.Get();
    if (!input) return;
    // Started twice (a knock-back resuming), it still jumps once a tap.
    input->PointerDownInput.Detach(this, &PlayerController::Control_PointerDown);
    input->PointerDownInput.Attach(this, &PlayerController::Control_PointerDown);
}

void PlayerController::Control_Stop() {
    if (auto* input = _inputHandler.Get())
        input->PointerDownInput.Detach(this, &PlayerController::Control_PointerDown);
}

void PlayerController::Control_PointerDown(const engine::PointerEventData&) {
    if (auto* movement = _movementControl.Get()) movement->Jump();
}

void PlayerController::Movement_Start() {
    auto* movement = _movementControl.Get();
    if (!movement) return;
    movement->Run_Start();
    // Detached first so that a second start cannot leave two subscriptions, which would move the
    // thief twice a frame.
    OnUpdate.Detach(movement, &MovementController::Movement_Update);
    OnUpdate.Attach(movement, &MovementController::Movement_Update);
}

void PlayerController::Movement_Stop() {
    auto* movement = _movementControl.Get();
    if (!movement) return;
    OnUpdate.Detach(movement, &MovementController::Movement_Update);
    movement->Run_Stop();
}

void PlayerController::Model_SetActive(bool value) {
    if (auto* model = _modelParent.Get()) model->GetGameObject()->SetActive(value);
}

void PlayerController::OnStumble(engine::Transform* afterHitPos) {
    if (auto* animator = _animatorControl.Get()) animator->Stumble();
    auto* movement = _movementControl.Get();
    if (!afterHitPos || !movement) return;
    // Both stop before the tween begins: movement would push against it, and a tap would queue a
    // jump.
    Movement_Stop();
    Control_Stop();
    _knockedBack = true;
    // The tween writes the transform directly, so the character controller stays disabled until it
    // completes.
    if (auto* cc = movement->CharacterController()) cc->SetEnabled(false);
    Ref<PlayerController> self(this);
    // The point's position is read once, here; if the point moves during the tween, the thief does
    // not follow it.
    engine::Tween::Move(Ref<engine::Transform>(movement->GetTransform()), afterHitPos->Position(),
                        KnockBackSeconds)
        .AddOnComplete([self] {
            auto* me = self.Get();
            // The component may be destroyed before the tween ends; then there is nothing to
            // resume.
            if (!me) return;
            me->_knockedBack = false;
            auto* m = me->_movementControl.Get();
            // Enabled again before Movement_Start, so the first resumed move finds a working
            // character controller. That start also clears the vertical speed from before the hit.
            if (auto* cc = m ? m->CharacterController() : nullptr) cc->SetEnabled(true);
            me->Movement_Start();
            me->Control_Start();
        });
}

void PlayerController::SetLocalPosToGround() {
    auto* movement = _movementControl.Get();
    if (!movement) return;
    // Only the local height is tweened, over 0.1 s; x and z stay as they are.
    engine::Tween::MoveLocalY(Ref<engine::Transform>(movement->GetTransform()), _groundLocalHeight,
                              GroundSeconds);
}

void PlayerController::Update() {
    OnUpdate.Raise();
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
