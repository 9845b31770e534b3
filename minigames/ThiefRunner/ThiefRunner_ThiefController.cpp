/*
 * Carries out a skin's two endings. An officer calls Busted and the sensor calls Win; both consult
 * the gameplay's outcome before any animation plays.
 */
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_Interaction.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

ThiefRunner_ThiefController::~ThiefRunner_ThiefController() = default;

ThiefRunner_Gameplay* ThiefRunner_ThiefController::Gameplay() const {
    return _gameplay.Get();
}

void ThiefRunner_ThiefController::Init(ThiefRunner_Gameplay* gameplay) {
    _gameplay = gameplay;
    isBusted = false;
    if (auto* sensor = _interaction.Get()) sensor->Init(gameplay, this);
}

void ThiefRunner_ThiefController::Busted() {
    if (isBusted) return;
    auto* gameplay = _gameplay.Get();
    // A thief already over the line is not arrested after it.
    if (gameplay && gameplay->IsDecided()) return;
    Managers::VibrationManager::Vibrate(engine::HapticPattern::Failure);
    // The thief is halted and flagged before the gameplay is told, so handlers of the failure
    // event find him already stopped. Without a gameplay he is still halted and animated, but no
    // failure is raised.
    if (auto* movement = _movement.Get()) movement->FinishMovement();
    isBusted = true;
    if (gameplay) gameplay->ThiefCaught();
    if (auto* a = _animator.Get()) a->SetTrigger("Busted");
}

void ThiefRunner_ThiefController::Win() {
    auto* gameplay = _gameplay.Get();
    // FinishGame both asks and decides: false means an earlier outcome stands, and nothing below
    // may play.
    if (!gameplay || !gameplay->FinishGame()) return;
    if (auto* a = _levelEndCharacterAnimator.Get()) a->SetTrigger("Win");
    auto* object = _levelEndObject.Get();
    auto* spot = _levelEndAnimTransform.Get();
    // Without an object to move or a spot to reach, only the accomplice celebrates.
    if (!object || !spot) return;
    // The callback keeps its own animator reference and so does not depend on this component when
    // the hop ends.
    engine::Ref<engine::Animator> animator = _animator;
    engine::Tween::Move(engine::Ref<engine::Transform>(object->GetTransform()), spot->Position(),
                        FinishMoveSeconds)
        .SetOnComplete([animator] {
            if (auto* a = animator.Get()) a->SetTrigger("Win");
        });
}
