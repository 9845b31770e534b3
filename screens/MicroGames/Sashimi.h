#pragma once
// The item pop: plays as the gift box does, under its own event names.
#include "screens/MicroGames/ItemMicroGame.h"

class Sashimi : public ItemMicroGame {
protected:
    std::string RewardedButtonEventName() const override { return "UI_Button_Rewarded_ItemPop"; }
    std::string NoThanksButtonEventName() const override { return "UI_Button_ItemPop_NoThanks"; }
};
