#pragma once
// The buy offer: one locked item of the minigame for its price in primary
// money. It opens only when the minigame has a price and the player can pay it.
#include "screens/MicroGames/ItemMicroGame.h"

class SashimiWithMoney : public ItemMicroGame {
public:
    void OnJustBeforeMicroGameActivated() override;
    bool CheckMicroGameCanBeOpened(bool hasRewardedObjects, MiniGameTypes miniType, bool frontMicroGame,
                                   bool is2D, bool is3D, int prize, bool restarded) override;
    // The buy button.
    void OnRewardedPressed() override;
    // Buying needs no video: outcomes of videos are the base's (and never of this placement).
    void OnRewardedAdWatched(std::string unitId, std::string from, AdResult result) override {
        MicroGameManager::OnRewardedAdWatched(std::move(unitId), std::move(from), result);
    }

    int Prize() const { return _prize; }

    // ---- Scene data ----
    engine::Ref<engine::ui::Text> _moneyText;

protected:
    std::string RewardedButtonEventName() const override { return "UI_Button_Item_Buy"; }
    std::string NoThanksButtonEventName() const override { return "UI_Button_Item_NoThanks"; }

private:
    int _prize = 0;
};
