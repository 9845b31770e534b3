/*
 * Listens to each listed loot object and, when the count reaches the length of the list, ends the
 * robbery and opens the way out.
 */
#include "minigames/DroneRobbery/DroneRobberyScenario.h"

#include "minigames/DroneRobbery/AttractableObject.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

void DroneRobberyScenario::Start() {
    // A second subscription would count each catch twice and end the robbery early.
    if (_subscribed) return;
    _subscribed = true;
    for (auto& ref : _attractableObjects)
        if (auto* loot = ref.Get()) loot->OnCollected.Attach(this, &DroneRobberyScenario::EachCollected);
}

void DroneRobberyScenario::OnDestroy() {
    for (auto& ref : _attractableObjects)
        if (auto* loot = ref.Get()) loot->OnCollected.Detach(this, &DroneRobberyScenario::EachCollected);
}

void DroneRobberyScenario::EachCollected() {
    ++_collected;
    // With three entries, the first two catches return here. An empty entry still adds to the
    // size, so it would keep the count from getting there.
    if (_robberyOver || _collected < int(_attractableObjects.size())) return;
    _robberyOver = true;
    OnRobberyEnd.Raise();
    if (auto* collider = _exitWindowCollider.Get()) collider->SetEnabled(true);
    if (auto* animator = _windowAnimator.Get()) animator->SetEnabled(true);
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
