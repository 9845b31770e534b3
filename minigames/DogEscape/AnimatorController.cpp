/*
 * Turns movement events into animator triggers and uses _state to avoid setting a trigger again
 * for a state already entered. Stumble, Death and Finish bypass that check and leave the state
 * alone, so each call sets its trigger.
 */
#include "minigames/DogEscape/AnimatorController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

void AnimatorController::Trigger(const char* name) {
    if (auto* animator = _animator.Get()) animator->SetTrigger(name);
}

void AnimatorController::Run() {
    if (_state == AnimatorState::Run) return;
    _state = AnimatorState::Run;
    Trigger(RunTrigger);
}

void AnimatorController::Jump() {
    if (_state == AnimatorState::Jump) return;
    _state = AnimatorState::Jump;
    Trigger(JumpTrigger);
}

void AnimatorController::DoubleJump() {
    if (_state == AnimatorState::JumpDouble) return;
    _state = AnimatorState::JumpDouble;
    Trigger(DoubleJumpTrigger);
}

void AnimatorController::EndJump() {
    switch (_state) {
    case AnimatorState::Run:
        return;
    // With no jump to end, a landing starts the run: the first call sets "Run" and the next ones
    // return above.
    case AnimatorState::Empty:
        Run();
        return;
    case AnimatorState::Jump:
    case AnimatorState::JumpDouble:
        Trigger(EndJumpTrigger);
        return;
    }
}

void AnimatorController::Empty() {
    if (_state == AnimatorState::Empty) return;
    _state = AnimatorState::Empty;
    Trigger(EmptyTrigger);
}

void AnimatorController::Stumble() {
    Trigger(StumbleTrigger);
}

void AnimatorController::Death() {
    Trigger(DeathTrigger);
}

void AnimatorController::Finish() {
    Trigger(FinishTrigger);
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
