/*
 * Turns each purchase into a haptic and a step of the count, and ends the play through
 * MoneyGunMinigameManager.
 */
#include "minigames/MoneyGun/UpgradableObjectManager.h"

#include "game/Haptics/VibrationManager.h"
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

void UpgradableObjectManager::Awake() {
    for (auto& object : _upgradableObjects)
        if (auto* o = object.Get()) o->OnUpgraded.Attach(this, &UpgradableObjectManager::OnObjectUpgraded);
}

void UpgradableObjectManager::OnObjectUpgraded() {
    // The count goes up only at the end, so it leaves out the current purchase: with three objects
    // the third one arrives at 2 >= 2.
    if (_totalUpgraded >= int(_upgradableObjects.size()) - 1) {
        if (auto* game = MoneyGunMinigameManager::Instance()) game->FinishGame();
    }
    Managers::VibrationManager::ContinuousHaptic(1.0f, 1.0f, 0.5f, this, false);
    ++_totalUpgraded;
}

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
