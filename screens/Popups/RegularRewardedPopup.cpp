/*
 * Reports the two button presses of the plain item offer under their own event names through the
 * shared level-button helper.
 */
#include "screens/Popups/RegularRewardedPopup.h"

#include "screens/Popups/ButtonAnalytics.h"

namespace UI::Popups {

void RegularRewardedPopup::HandleRewardedButtonEvent() {
    SendLevelButtonEvent(RewardedButtonEvent);
}

void RegularRewardedPopup::HandleNoThanksButtonEvent() {
    SendLevelButtonEvent(NoThanksButtonEvent);
}

} // namespace UI::Popups
