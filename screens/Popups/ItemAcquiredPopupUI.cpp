/*
 * Runs the item offer from its first animation to its last. Initialize wires the buttons, the
 * relay and the ad outcome; a click locks both buttons, and then either the closing animation
 * starts or a rewarded video is requested. The video's outcome gives the button back for another
 * try or raises the claim and starts closing. The host learns of the choice first and of the end
 * later, through PopupClosed.
 */
#include "screens/Popups/ItemAcquiredPopupUI.h"

#include "game/GameManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Popups/ButtonAnalytics.h"
#include "screens/Popups/RewardedOptionPopupVariantUI.h"

void ItemAcquiredPopupUI::Initialize(int rewardLevel) {
    // A second Initialize without a Dispose between would otherwise attach each handler twice.
    Dispose();
    _initialized = true;
    _rewardLevel = rewardLevel;
    engine::Ref<ItemAcquiredPopupUI> self(this);
    if (auto* b = _getRewardButton.Get())
        _getClick = b->OnClick.AddListener([self] {
            if (auto* v = self.Get()) v->OnGetRewardButtonClicked();
        });
    if (auto* b = _noThanksButton.Get())
        _noThanksClick = b->OnClick.AddListener([self] {
            if (auto* v = self.Get()) v->OnNoThanksClicked();
        });
    if (auto* relay = _animEventTriggerDetector.Get())
        relay->AnimEventOccured.Attach(this, &ItemAcquiredPopupUI::OnAnimEventOccured);
    QG_AdUtility::OnRewardedAdWatched.Attach(this, &ItemAcquiredPopupUI::OnRewardedAdWatched);
    // No thanks starts disabled and is enabled when the relay reports "OnEnableFinished".
    SetButtonsEnabled(true, false);
}

void ItemAcquiredPopupUI::Dispose() {
    // Makes repeated calls harmless: the host disposes after closing, and OnDestroy does so again.
    if (!_initialized) return;
    _initialized = false;
    if (auto* b = _getRewardButton.Get()) b->OnClick.RemoveListener(_getClick);
    if (auto* b = _noThanksButton.Get()) b->OnClick.RemoveListener(_noThanksClick);
    _getClick = {};
    _noThanksClick = {};
    if (auto* relay = _animEventTriggerDetector.Get())
        relay->AnimEventOccured.Detach(this, &ItemAcquiredPopupUI::OnAnimEventOccured);
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &ItemAcquiredPopupUI::OnRewardedAdWatched);
}

void ItemAcquiredPopupUI::SetButtonsEnabled(bool get, bool noThanks) {
    if (auto* b = _getRewardButton.Get()) b->SetEnabled(get);
    if (auto* b = _noThanksButton.Get()) b->SetEnabled(noThanks);
}

void ItemAcquiredPopupUI::OnAnimEventOccured(const std::string& tag) {
    if (tag == "OnEnableFinished") {
        if (auto* b = _noThanksButton.Get()) b->SetEnabled(true);
    } else if (tag == "ClosingFinished") {
        PopupClosed.Raise();
    }
}

// The choice is announced now, but PopupClosed waits for "ClosingFinished" from the animation
// triggered here.
void ItemAcquiredPopupUI::OnNoThanksClicked() {
    SetButtonsEnabled(false, false);
    if (auto* animator = _animator.Get()) animator->SetTrigger(CloseTrigger);
    UI::Popups::SendLevelButtonEvent(NoThanksButtonEvent);
    NoThanksButtonClicked.Raise();
}

void ItemAcquiredPopupUI::OnGetRewardButtonClicked() {
    // Both buttons are locked before anything else, so a second click cannot request another video
    // while the first is pending.
    SetButtonsEnabled(false, false);
    QG_AnalyticsUtility::Parameters parameters = UI::Popups::LevelButtonParameters();
    parameters.Set("ItemNo", _rewardLevel);
    UI::Popups::SendLevelButtonEvent(GetButtonEvent, parameters);
    if (!QG_AdUtility::HasRewardedVideo()) {
        if (auto* ui = GameManager::UIManager())
            ui->ShowFeedBackText(std::string(UI::Popups::RewardedOptionPopupVariantUI::NoVideoText));
        SetButtonsEnabled(true, true);
        return;
    }
    // A show that did not start has no outcome: the buttons come back now.
    if (!QG_AdUtility::ShowRewardedAd(Placement)) SetButtonsEnabled(true, true);
}

void ItemAcquiredPopupUI::OnRewardedAdWatched(std::string, std::string placement,
                                              QG_AdUtility::AdResult result) {
    // The ad event reports every placement, including the bar's x2 video, so outcomes of others
    // are ignored.
    if (placement != Placement) return;
    if (auto* b = _noThanksButton.Get()) b->SetEnabled(true);
    if (result != QG_AdUtility::AdResult::REWARD) {
        if (auto* b = _getRewardButton.Get()) b->SetEnabled(true);
        return;
    }
    // Raised only for REWARD; any other result leaves the offer open with both buttons usable.
    GetRewardButtonClicked.Raise();
    if (auto* animator = _animator.Get()) animator->SetTrigger(CloseTrigger);
}
