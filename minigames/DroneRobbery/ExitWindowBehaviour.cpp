/*
 * Ends the flight at the window: takes the drone over, moves it to the end target, then starts the
 * thief's animation and finishes the game.
 */
#include "minigames/DroneRobbery/ExitWindowBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DroneRobbery/DroneBehaviour.h"
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

void ExitWindowBehaviour::OnTriggerEnter(engine::Collider* other) {
    auto* drone = other ? other->GetComponent<DroneBehaviour>() : nullptr;
    auto* end = _endTarget.Get();
    // Contacts that are not a drone return before _used is set, so they do not use up the exit.
    if (!drone || !end || _used) return;
    _used = true;
    // Stops the drone's own flying before the tween starts, so the two do not compete for its
    // position.
    drone->Dispose();
    engine::Ref<engine::Animator> thief = _thiefAnimator;
    engine::Tween::Move(drone->GetTransform(), end->Position(), CarrySeconds).SetOnComplete([thief] {
        if (auto* animator = thief.Get()) {
            // Enabled before the trigger, so the animator is running when it receives it.
            animator->SetEnabled(true);
            animator->SetTrigger(ThiefTrigger);
        }
        if (auto* game = DroneRobberyMinigameManager::Instance()) game->FinishGame();
    });
    Managers::VibrationManager::Vibrate(HapticPattern::Failure);
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
