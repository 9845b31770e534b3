#pragma once
// The gift box: one locked item of the minigame for a rewarded video.
#include "screens/MicroGames/ItemMicroGame.h"

class MysteryBox : public ItemMicroGame {
protected:
    std::string RewardedButtonEventName() const override { return "UI_Button_Rewarded_GiftBox"; }
    std::string NoThanksButtonEventName() const override { return "UI_Button_GiftBox_NoThanks"; }
};
