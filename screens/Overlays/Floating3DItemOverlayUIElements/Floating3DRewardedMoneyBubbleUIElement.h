#pragma once
// The money bubble: a tap asks for a rewarded video with the bubble's own
// placement ("MoneyBubble" and its overlay's name); a REWARD of that
// placement pops it and raises RewardedWatched(500, isSecondary,
// SmallFeedback), and the end of its pop animation closes its overlay. Any
// other outcome, or one of another placement, makes it tappable again; so
// does a show that did not start, which pays nothing. While it waits for the
// outcome further taps are ignored.
#include "ads/AdResult.h"
#include "engine/core/Event.h"
#include "game/MiniGames/FeedbackType.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedBubbleUIElement.h"
#include "screens/Overlays/OverlayTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace UI::Overlays::Floating3DItemOverlayUIElements {

class Floating3DRewardedMoneyBubbleUIElement : public Floating3DRewardedBubbleUIElement {
public:
    static constexpr int RewardAmount = 500;
    static constexpr std::string_view PopTrigger = "Pop";
    static constexpr std::string_view PopEvent = "GD_Rewarded_PrizeBalloon_Pop";
    static constexpr std::string_view PlacementPrefix = "MoneyBubble";
    static constexpr std::string_view NoVideoText = "No video available!";

    // (amount, isSecondary, feedback)
    static inline engine::Event<int, bool, UI::Panels::FeedbackType> RewardedWatched;

    // "MoneyBubble" followed by the name of the hosting overlay's type.
    std::string Placement() const;
    // Its video rewarded; it pops and its overlay is about to close.
    bool IsRewarded() const { return _rewarded; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnRewardedAdWatched(std::string unitId, std::string from, Tesselark::Quillgate::AdResult result);
    void OnAnimEventOccuredNonParam();

    // Scene data.
    Enums::OverlayTypes _moneyBubbleType = Enums::OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI;

protected:
    void OnTappedOnTheItem() override;

private:
    bool IsSecondary() const;

    bool _rewarded = false;
};

} // namespace UI::Overlays::Floating3DItemOverlayUIElements
