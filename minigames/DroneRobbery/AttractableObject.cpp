/*
 * Runs the one-time reactions of a catch and the small motions that follow. The magnet calls
 * OnAttract, then Idle on arrival; _caught is the gate, and nothing here clears it.
 */
#include "minigames/DroneRobbery/AttractableObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DroneRobbery/Rotator.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

void AttractableObject::Start() {
    if (!_rotator) _rotator = GetComponent<Rotator>();
}

bool AttractableObject::OnAttract() {
    if (_caught) return false;
    _caught = true;
    for (auto* collider : GetGameObject()->GetComponents<engine::Collider>())
        collider->SetEnabled(false);
    // Repeats Start's lookup, so a catch works even if Start has not run yet.
    if (!_rotator) _rotator = GetComponent<Rotator>();
    // For the last listed loot, this is what leads the scenario to end the robbery.
    OnCollected.Raise();
    if (auto* rotator = _rotator.Get()) rotator->SetEnabled(true);
    Managers::VibrationManager::TransientVibration(TapIntensity, TapSharpness);
    return true;
}

void AttractableObject::Idle() {
    auto* t = GetTransform();
    // The drop is taken from the height at the moment of the call, so the loot must have arrived:
    // from y 0.1 it swings down to -0.15.
    engine::Tween::MoveLocalY(t, t->LocalPosition().y - IdleDrop, IdleLegSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoopPingPong(0);
}

void AttractableObject::DisableRotator() {
    if (auto* rotator = _rotator.Get()) rotator->SetEnabled(false);
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
