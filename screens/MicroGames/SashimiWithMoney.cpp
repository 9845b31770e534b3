/*
 * Sells the drawn item for a price in place of a video. The opening test compares the score with
 * the price it is given; activation stores the minigame's own price in _prize, and a press checks
 * the score against that before paying.
 */
#include "screens/MicroGames/SashimiWithMoney.h"

#include "ads/QG_AdUtility.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"

#include <string>

bool SashimiWithMoney::CheckMicroGameCanBeOpened(bool hasRewardedObjects, MiniGameTypes miniType, bool,
                                                 bool is2D, bool is3D, int prize, bool restarded) {
    if (!MayOfferItems(hasRewardedObjects, is2D, is3D, restarded) || prize == 0) return false;
    if (Managers::GameDataManager::Score() < prize) return false;
    return !LockedItems(miniType).empty();
}

void SashimiWithMoney::OnJustBeforeMicroGameActivated() {
    ItemMicroGame::OnJustBeforeMicroGameActivated();
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    _prize = mg ? mg->ObjectPrizeForSashimiWithMoney : 0;
    if (auto* text = _moneyText.Get()) text->SetText(std::to_string(_prize));
}

void SashimiWithMoney::OnRewardedPressed() {
    HandleRewardedButtonEvent();
    // The score may have changed since opening. An equal score is enough: 500 buys at 500, 499
    // returns here.
    if (Managers::GameDataManager::Score() < _prize) return;
    // Turned off before the charge, so another press during the closing clip does not buy again.
    SetButtonsDeactive();
    QG_AdUtility::ShowInterstitialAd("");
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
    Managers::GameDataManager::OnBoughtItem(_prize);
    SelectItem(_itemToChange);
    HandleMicroGameClosing(true);
}
