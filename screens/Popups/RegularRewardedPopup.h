/*
 * Supplies the plain item offer's analytics names and overrides the two button hooks that
 * RewardedPopupBase calls on a press, before it acts on the answer.
 */
#pragma once
// The plain item offer.
#include "screens/Popups/AnimatedRewardedPopup.h"

namespace UI::Popups {

class RegularRewardedPopup : public AnimatedRewardedPopup {
public:
    static constexpr std::string_view RewardedButtonEvent = "UI_Button_Rewarded_ItemPop";
    static constexpr std::string_view NoThanksButtonEvent = "UI_Button_ItemPop_NoThanks";

protected:
    void HandleRewardedButtonEvent() override;
    void HandleNoThanksButtonEvent() override;
};

} // namespace UI::Popups
