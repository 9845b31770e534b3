/*
 * Turns the flying match's contacts, or the end of its path, into a single call on the controller:
 * OnTargetShoot or OnMissShoot. The _reached flag closes the shot, and PlayerController clears it
 * when it fires the next one.
 */
#include "minigames/MatchAndFlick/MatchTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "minigames/MatchAndFlick/MatchAndFlickController.h"
#include "minigames/MatchAndFlick/MissTrigger.h"
#include "minigames/MatchAndFlick/TargetColorChanger.h"
#include "minigames/MatchAndFlick/TargetTrigger.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

void MatchTrigger::OnTriggerEnter(engine::Collider* other) {
    if (_reached || !other) return;
    auto* controller = MatchAndFlickController::Instance();
    // A barrel already set off falls through to the miss check, and without a MissTrigger on it
    // the flight simply goes on.
    if (auto* target = other->GetComponent<TargetTrigger>(); target && !target->Activated()) {
        _reached = true;
        // AnimateTarget turns the barrel's box collider off, so the colour is reset here without
        // relying on the crosshair's exit contact.
        if (auto* crosshair = _colorChanger.Get()) crosshair->SetNormalColor();
        target->AnimateTarget();
        if (controller) controller->OnTargetShoot();
        return;
    }
    if (other->GetComponent<MissTrigger>()) {
        _reached = true;
        if (controller) controller->OnMissShoot();
    }
}

void MatchTrigger::OnPathEnd() {
    if (_reached) return;
    _reached = true;
    if (auto* controller = MatchAndFlickController::Instance()) controller->OnMissShoot();
}

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
