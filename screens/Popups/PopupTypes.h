#pragma once
// The popups, keyed as the screen manager registers them.
#include <cstdint>

namespace UI::Popups::Enums {

enum class PopupTypes : int32_t {
    LevelEndPopup = 0,
    HeavenRewardedOptionPopup = 1,
    LevelCompletePopup = 2,
    CompanionPopup = 3,
    HellRewardedOptionPopup = 4,
    HeavenBonusRewardedPopup = 5,
    HellBonusRewardedPopup = 6,
};

} // namespace UI::Popups::Enums
