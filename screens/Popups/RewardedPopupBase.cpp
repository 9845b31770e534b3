/*
 * Runs a rewarded item offer that freezes the game while it shows. ShowPopup stops time, attaches
 * to the buttons and the ad result, and then shows the object. A press either asks for a video,
 * whose result arrives later in OnRewardedAdWatched, or declines; a payout and a refusal both end
 * in HandleClosePopup. HidePopup undoes what ShowPopup set up, so the two must stay in step when
 * either changes.
 */
#include "screens/Popups/RewardedPopupBase.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"
#include "screens/Panels/GamePanelUI.h"
#include "screens/Popups/RewardedOptionPopupVariantUI.h"
#include "services/QG_AnalyticsUtility.h"

namespace UI::Popups {

namespace {
UI::Panels::GamePanelUI* GamePanel() {
    auto* ui = GameManager::UIManager();
    return ui ? ui->GetPanelUI<UI::Panels::GamePanelUI>(Managers::UIManager::PanelTypes::GamePanel) : nullptr;
}
} // namespace

// Every value other than Mystery gives "Sashimi". The name goes into both the ad placement and the
// analytics, so changing it changes both.
std::string_view RewardedPopupBase::NameOf(RewardedPopupType type) {
    return type == RewardedPopupType::Mystery ? "Mystery" : "Sashimi";
}

// Built afresh for the request and again for the result, and the two must match for a payout. The
// minigame kind must therefore not change while a video is pending.
std::string RewardedPopupBase::Placement() const {
    return std::string(Managers::NameOf(_miniGameTypes)) + std::string(NameOf(_popupType));
}

void RewardedPopupBase::SetButtonsEnabled(bool enabled) {
    if (auto* b = _rewardedButton.Get()) b->SetEnabled(enabled);
    if (auto* b = _noThanksButton.Get()) b->SetEnabled(enabled);
}

void RewardedPopupBase::ShowPopup(Managers::MiniGameTypes type) {
    // A second call while showing would add the click listeners again and overwrite the stored
    // subscriptions, leaving the first ones impossible to remove.
    if (_showing) return;
    _showing = true;
    UI::Overlays::Floating3DItemOverlayUIsHandler::SetActiveCurrentFloatingObject(false);
    SetButtonsEnabled(true);
    engine::Time::SetTimeScale(0.0f);
    _miniGameTypes = type;
    engine::Ref<RewardedPopupBase> self(this);
    if (auto* b = _rewardedButton.Get())
        _rewardedClick = b->OnClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnRewardedPressed();
        });
    if (auto* b = _noThanksButton.Get())
        _noThanksClick = b->OnClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnNoThanksClicked();
        });
    QG_AdUtility::OnRewardedAdWatched.Attach(this, &RewardedPopupBase::OnRewardedAdWatched);
    PopupOpened.Raise();
    GetGameObject()->SetActive(true);
    HandleOpenPopup();
    if (auto* panel = GamePanel()) panel->CloseHideableObjects();
}

void RewardedPopupBase::OnRewardedPressed() {
    // Both buttons are off before the request, so no second video or refusal can be clicked while
    // one is pending.
    SetButtonsEnabled(false);
    HandleRewardedButtonEvent();
    if (!QG_AdUtility::HasRewardedVideo()) {
        if (auto* ui = GameManager::UIManager())
            ui->ShowFeedBackText(std::string(RewardedOptionPopupVariantUI::NoVideoText));
        SetButtonsEnabled(true);
        return;
    }
    // A show that did not start has no outcome: the buttons come back now.
    if (!QG_AdUtility::ShowRewardedAd(Placement())) SetButtonsEnabled(true);
}

void RewardedPopupBase::OnRewardedAdWatched(std::string, std::string placement,
                                            QG_AdUtility::AdResult result) {
    // The buttons come back for any result, so a skipped or failed video leaves the offer usable.
    // Only a REWARD for this popup's own placement goes further.
    SetButtonsEnabled(true);
    if (result != QG_AdUtility::AdResult::REWARD || placement != Placement()) return;
    SetButtonsEnabled(false);
    if (auto* items = GameManager::RewardedObjectManager()) {
        // Demotes the old selection first, so that just one of items 0..2 ends up Selected. With
        // item 0 Selected and item 1 in Unlock, item 0 becomes Unlock, item 1 is untouched and
        // item 2 becomes Selected.
        for (int item = 0; item <= OfferedItem; ++item)
            if (items->GetItemData(_miniGameTypes, item) == Managers::ItemStatus::Selected)
                items->SetItemData(_miniGameTypes, item, Managers::ItemStatus::Unlock);
        items->SetItemData(_miniGameTypes, OfferedItem, Managers::ItemStatus::Selected);
    }
    // The base version ignores the flag and hides at once. An override has to reach HidePopup in
    // the end, or the time scale stays at 0.
    HandleClosePopup(true);
}

void RewardedPopupBase::OnNoThanksClicked() {
    SetButtonsEnabled(false);
    HandleNoThanksButtonEvent();
    HandleClosePopup(false);
}

void RewardedPopupBase::HidePopup() {
    engine::Time::SetTimeScale(1.0f);
    if (auto* b = _rewardedButton.Get()) b->OnClick.RemoveListener(_rewardedClick);
    if (auto* b = _noThanksButton.Get()) b->OnClick.RemoveListener(_noThanksClick);
    _rewardedClick = {};
    _noThanksClick = {};
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &RewardedPopupBase::OnRewardedAdWatched);
    // Remembered because _showing is cleared before PopupClosed is raised, so that handlers see
    // the popup as closed. A call while nothing is showing still resets everything but sends no
    // analytics event.
    bool wasShowing = _showing;
    _showing = false;
    PopupClosed.Raise();
    GetGameObject()->SetActive(false);
    if (auto* panel = GamePanel()) panel->OpenHideableObjects();
    if (wasShowing) {
        QG_AnalyticsUtility::Parameters parameters;
        // Without a session the two level entries are left out and the event goes out with the
        // screen name alone.
        if (auto* session = Managers::LevelManager::Session()) {
            parameters.Set("LevelNumber", session->LevelNumber());
            parameters.Set("LevelTag",
                           std::string(GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID())));
        }
        parameters.Set("ScreenName", std::string(NameOf(_popupType)));
        QG_AnalyticsUtility::SendEventWithParameters("GD_LevelComplete", parameters, true, true);
    }
    UI::Overlays::Floating3DItemOverlayUIsHandler::SetActiveCurrentFloatingObject(true);
}

} // namespace UI::Popups
