#pragma once
// The skip popup's content: the rewarded button skips the level (it counts as
// won), the other button replays it. Only its analytics differ.
#include "screens/Popups/RewardedOptionPopupVariantUI.h"

namespace UI::Popups {

class RewardedOptionSkipUI : public RewardedOptionPopupVariantUI {
public:
    static constexpr std::string_view SkipButtonEvent = "UI_Button_FailScreen_Skip";
    static constexpr std::string_view RetryButtonEvent = "UI_Button_FailScreen_Retry";

    void SendRewButtonEvent() override { SendButtonEvent(SkipButtonEvent); }
    void SendNoThanksButtonEvent() override { SendButtonEvent(RetryButtonEvent); }
};

} // namespace UI::Popups
