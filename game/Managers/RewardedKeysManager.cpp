#include "game/Managers/RewardedKeysManager.h"

#include "engine/store/Store.h"
#include "game/Managers/LevelManager.h"

namespace Managers {

void RewardedKeysManager::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _instance = this;
    LevelManager::LevelSessionCompleted.Attach(this, &RewardedKeysManager::OnLevelSessionCompleted);
}

void RewardedKeysManager::CheckKeysAndDo(std::function<void()> onChecked) {
    if (onChecked) onChecked();
}

void RewardedKeysManager::ReopenKeyLayer() {}

void RewardedKeysManager::OnLevelSessionCompleted(LevelCompletionParameters) {
    engine::Store::SetInt(THISLEVELCOLLECTEDKEYCOUNT, 0);
}

void RewardedKeysManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

} // namespace Managers
