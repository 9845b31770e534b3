#include "game/Managers/MicroGameSystemManager.h"

#include "game/MiniGames/MicroGameManager.h"

namespace Managers {

void MicroGameSystemManager::Initialize() {
    _instance = this;
}

bool MicroGameSystemManager::CheckMicroGameCanBeOpened(bool, MiniGameTypes, MicroGameTypes microType, bool,
                                                       bool, bool, int, bool restarded) {
    // A wanted kind outside the enumeration (an order entry of -1, 0 or past 6) names no micro game.
    if (!IsDefined(microType) || restarded) return false;
    return false;
}

GameMechBehaviours::MiniGames::MicroGameManager* MicroGameSystemManager::InstantiateMicroGame(bool) {
    return nullptr;
}

void MicroGameSystemManager::StartMicroGame(MiniGameTypes) {}

void MicroGameSystemManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

} // namespace Managers
