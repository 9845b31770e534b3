/*
 * Runs the two-button content of a fail popup from its creation to the player's answer. Awake
 * wires the clicks and the animation relay, locks the buttons and fires the opening trigger; an
 * animation tag later unlocks them. An answer sends its analytics, fires the closing trigger and
 * raises an instance event, which the host popup turns into its own closing.
 */
#include "screens/Popups/RewardedOptionPopupVariantUI.h"

#include "ads/QG_AdUtility.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Popups/ButtonAnalytics.h"
#include "services/QG_AnalyticsUtility.h"

namespace UI::Popups {

void RewardedOptionPopupVariantUI::Awake() {
    engine::Ref<RewardedOptionPopupVariantUI> self(this);
    if (auto* b = _retryButton.Get())
        _retryClick = b->OnClick.AddListener([self] {
            if (auto* v = self.Get()) v->OnRetryButtonClicked();
        });
    if (auto* b = _noThanksButton.Get())
        _noThanksClick = b->OnClick.AddListener([self] {
            if (auto* v = self.Get()) v->OnNoThanksClicked();
        });
    if (auto* relay = _animEventTriggerDetector.Get())
        relay->AnimEventOccured.Attach(this, &RewardedOptionPopupVariantUI::OnAnimEventOccured);
    SetButtonsEnabled(false);
    // Fired last, when the relay is attached and the buttons are locked, so the tags of the
    // opening animation find everything in place.
    if (auto* animator = _animator.Get())
        animator->SetTrigger(GameConfig::UseDelayForFail() ? WithDelayTrigger : WithoutDelayTrigger);
}

void RewardedOptionPopupVariantUI::SetButtonsEnabled(bool enabled) {
    if (auto* b = _retryButton.Get()) b->SetEnabled(enabled);
    if (auto* b = _noThanksButton.Get()) b->SetEnabled(enabled);
}

// A missing button counts as disabled, so content with only one of the two reports false.
bool RewardedOptionPopupVariantUI::ButtonsEnabled() const {
    auto* retry = _retryButton.Get();
    auto* noThanks = _noThanksButton.Get();
    return retry && noThanks && retry->Enabled() && noThanks->Enabled();
}

void RewardedOptionPopupVariantUI::OnAnimEventOccured(std::string tag) {
    // A countdown that runs out takes the same path as a click, including the analytics event of
    // the other button.
    if (tag == CountdownEndedEvent)
        OnNoThanksClicked();
    else if (tag == OnEnableFinishedEvent)
        SetButtonsEnabled(true);
}

void RewardedOptionPopupVariantUI::OnNoThanksClicked() {
    SetButtonsEnabled(false);
    SendNoThanksButtonEvent();
    if (auto* animator = _animator.Get()) animator->SetTrigger(CloseTrigger);
    NoThanksButtonClicked.Raise();
}

// The event is sent before the video check, so a press without a video is reported too. For
// example, press one finds no video: event and feedback text. Press two finds one: no second
// event, but RetryButtonClicked is raised.
void RewardedOptionPopupVariantUI::OnRetryButtonClicked() {
    if (!_retryButtonClicked) {
        _retryButtonClicked = true;
        SendRewButtonEvent();
    }
    if (!QG_AdUtility::HasRewardedVideo()) {
        if (auto* ui = GameManager::UIManager()) ui->ShowFeedBackText(std::string(NoVideoText));
        return;
    }
    if (auto* b = _noThanksButton.Get()) b->SetEnabled(false);
    if (auto* animator = _animator.Get()) animator->SetTrigger(CloseTrigger);
    RetryButtonClicked.Raise();
}

void RewardedOptionPopupVariantUI::SendButtonEvent(std::string_view eventName) {
    SendLevelButtonEvent(eventName);
}

// Virtual, so that other content can report under its own name, as RewardedOptionSkipUI does,
// while the click logic stays shared.
void RewardedOptionPopupVariantUI::SendRewButtonEvent() {
    SendButtonEvent(RewardedButtonEvent);
}

void RewardedOptionPopupVariantUI::SendNoThanksButtonEvent() {
    SendButtonEvent(NoThanksButtonEvent);
}

} // namespace UI::Popups
