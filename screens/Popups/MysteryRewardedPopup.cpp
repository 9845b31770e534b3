/*
 * Reports the two button presses of the gift-box offer under their own event names through the
 * shared level-button helper.
 */
#include "screens/Popups/MysteryRewardedPopup.h"

#include "screens/Popups/ButtonAnalytics.h"

namespace UI::Popups {

void MysteryRewardedPopup::HandleRewardedButtonEvent() {
    SendLevelButtonEvent(RewardedButtonEvent);
}

void MysteryRewardedPopup::HandleNoThanksButtonEvent() {
    SendLevelButtonEvent(NoThanksButtonEvent);
}

} // namespace UI::Popups
