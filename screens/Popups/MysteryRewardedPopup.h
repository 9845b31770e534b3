/*
 * Supplies the gift-box offer's analytics names and overrides the two button hooks that
 * RewardedPopupBase calls on a press, before it acts on the answer.
 */
#pragma once
// The gift-box offer.
#include "screens/Popups/AnimatedRewardedPopup.h"

namespace UI::Popups {

class MysteryRewardedPopup : public AnimatedRewardedPopup {
public:
    static constexpr std::string_view RewardedButtonEvent = "UI_Button_Rewarded_GiftBox";
    static constexpr std::string_view NoThanksButtonEvent = "UI_Button_GiftBox_NoThanks";

protected:
    void HandleRewardedButtonEvent() override;
    void HandleNoThanksButtonEvent() override;
};

} // namespace UI::Popups
