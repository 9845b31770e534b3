/*
 * Sets a barrel off and marks it as used, which MatchTrigger checks before counting a hit.
 */
#include "minigames/MatchAndFlick/TargetTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

void TargetTrigger::AnimateTarget() {
    if (auto* animator = _targetAnimator.Get()) animator->SetTrigger(ExplodeTrigger);
    _activated = true;
    // The collider is looked up on the barrel's own object.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
