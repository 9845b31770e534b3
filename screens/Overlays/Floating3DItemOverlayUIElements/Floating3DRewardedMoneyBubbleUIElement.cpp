/*
 * Turns a tap into a request for a rewarded video and the video's outcome into a payout event.
 * OnEnable arms the bubble and subscribes it to the outcomes, and OnDisable ends that
 * subscription. In between, _blocked carries the state: a tap sets it, and a failed start or an
 * outcome that does not pay clears it. After a reward it stays set until the next OnEnable, while
 * the animation event leads to the closing of the overlay.
 */
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedMoneyBubbleUIElement.h"

#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/BubbleAnalytics.h"

namespace UI::Overlays::Floating3DItemOverlayUIElements {

namespace {
// Only the two money overlays have a name here. Another type gives an empty view, and Placement is
// then the bare prefix.
std::string_view OverlayTypeName(Enums::OverlayTypes type) {
    switch (type) {
    case Enums::OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI:
        return "Floating3DRewardedPrimaryMoneyOverlayUI";
    case Enums::OverlayTypes::Floating3DRewardedSecondaryMoneyOverlayUI:
        return "Floating3DRewardedSecondaryMoneyOverlayUI";
    default:
        return {};
    }
}
} // namespace

// The primary bubble gives "MoneyBubbleFloating3DRewardedPrimaryMoneyOverlayUI". The same string
// goes out with the request and is compared with the outcome, so both uses must keep going through
// this method.
std::string Floating3DRewardedMoneyBubbleUIElement::Placement() const {
    return std::string(PlacementPrefix) + std::string(OverlayTypeName(_moneyBubbleType));
}

bool Floating3DRewardedMoneyBubbleUIElement::IsSecondary() const {
    return _moneyBubbleType == Enums::OverlayTypes::Floating3DRewardedSecondaryMoneyOverlayUI;
}

void Floating3DRewardedMoneyBubbleUIElement::Awake() {
    if (auto* detector = _animEventTriggerDetector.Get())
        detector->AnimEventOccuredNonParam.Attach(
            this, &Floating3DRewardedMoneyBubbleUIElement::OnAnimEventOccuredNonParam);
}

void Floating3DRewardedMoneyBubbleUIElement::OnEnable() {
    SwitchColliders(true);
    _blocked = false;
    _rewarded = false;
    // The event is shared by its listeners, so an enabled bubble also hears outcomes of videos it
    // did not ask for; the handler sorts them by placement.
    QG_AdUtility::OnRewardedAdWatched.Attach(this,
                                             &Floating3DRewardedMoneyBubbleUIElement::OnRewardedAdWatched);
}

void Floating3DRewardedMoneyBubbleUIElement::OnDisable() {
    QG_AdUtility::OnRewardedAdWatched.Detach(this,
                                             &Floating3DRewardedMoneyBubbleUIElement::OnRewardedAdWatched);
}

void Floating3DRewardedMoneyBubbleUIElement::OnTappedOnTheItem() {
    if (_blocked) return;
    // Blocked before the video is requested, so an outcome that clears the flag cannot be
    // overwritten by this line.
    _blocked = true;
    auto parameters = BubbleEventParameters();
    parameters.Set("Type", std::string(IsSecondary() ? "Secondary" : "Primary"));
    // Sent before the check for a video, so a tap that finds none is reported too.
    SendBubbleEvent(PopEvent, parameters);
    if (!QG_AdUtility::HasRewardedVideo()) {
        _blocked = false;
        if (auto* ui = GameManager::UIManager()) ui->ShowFeedBackText(std::string(NoVideoText));
        return;
    }
    // A show that did not start brings no outcome: waiting for one would
    // leave the bubble dead for the rest of the level.
    if (!QG_AdUtility::ShowRewardedAd(Placement())) {
        engine::Log::Warning("{0}: the rewarded video for {1} did not start; nothing is paid",
                             GetGameObject()->Path(), Placement());
        _blocked = false;
    }
}

void Floating3DRewardedMoneyBubbleUIElement::OnRewardedAdWatched(std::string, std::string from,
                                                                 Tesselark::Quillgate::AdResult result) {
    // Both parts must match. A REWARD for the secondary placement that reaches the primary bubble
    // fails the second test, so the primary neither pops nor pays.
    if (result != Tesselark::Quillgate::AdResult::REWARD || from != Placement()) {
        _blocked = false;
        return;
    }
    // Set before RewardedWatched is raised, so a subscriber that asks IsRewarded already gets
    // true.
    _rewarded = true;
    Fire(PopTrigger);
    SwitchColliders(false);
    // It stays blocked and drifts on until its pop closes the overlay.
    if (RewardedWatched.HasSubscribers())
        RewardedWatched.Raise(RewardAmount, IsSecondary(), UI::Panels::FeedbackType::SmallFeedback);
}

// Attached to the detector in Awake. The overlay to close is picked by _moneyBubbleType, the same
// field that names the placement, so it must match the overlay that hosts the bubble.
void Floating3DRewardedMoneyBubbleUIElement::OnAnimEventOccuredNonParam() {
    if (auto* ui = GameManager::UIManager()) ui->CloseOverlay(_moneyBubbleType);
}

} // namespace UI::Overlays::Floating3DItemOverlayUIElements
