/*
 * Listens for completed level sessions and enables the rate-us overlay once the level number
 * reaches the configured threshold. Initialize must run for anything to happen; the attempt
 * accessors just read and write a stored counter that the handler does not consult.
 */
#include "game/Managers/RateUsManager.h"

#include "engine/store/Store.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/LevelManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/RateUs/AndroidRateUs.h"

namespace Managers {

void RateUsManager::Initialize() {
    if (_initialized) return;
    _initialized = true;
    LevelManager::LevelSessionCompleted.Attach(this, &RateUsManager::OnLevelSessionCompleted);
}

void RateUsManager::OnLevelSessionCompleted(LevelCompletionParameters) {
    auto* session = LevelManager::Session();
    if (!session) return;
    // The threshold level itself counts: with a threshold of 5, level 4 stops here and level 5
    // goes on.
    if (session->LevelNumber() < GameConfig::ShowRateUsAfterLevel()) return;
    auto* ui = GameManager::UIManager();
    if (!ui) return;
    if (auto* rateUs = ui->GetOverlayUI<AndroidRateUs>(UIManager::OverlayTypes::AndroidRateUsOverlayUI))
        rateUs->Enable();
}

int RateUsManager::_showAttempts() const {
    return engine::Store::GetInt(ShowAttemptsKey, 0);
}

void RateUsManager::Set_showAttempts(int value) {
    engine::Store::SetInt(ShowAttemptsKey, value);
}

} // namespace Managers
