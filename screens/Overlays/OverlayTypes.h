#pragma once
// The overlays, keyed as the screen manager registers them.
#include <cstdint>

namespace UI::Overlays::Enums {

enum class OverlayTypes : int32_t {
    Floating3DRewardedPrimaryMoneyOverlayUI = 0,
    Floating3DRewardedKeyOverlayUI = 1,
    KeySlotsRect3DOverlayUI = 2,
    AndroidRateUsOverlayUI = 3,
    MiniGameDescriptionOverlayUI = 4,
    TutorialHandOverlayUI = 5,
    Floating3DRewardedSecondaryMoneyOverlayUI = 6,
    HeavenShopMetaOverlayUI = 7,
    HellShopMetaOverlayUI = 8,
};

} // namespace UI::Overlays::Enums
