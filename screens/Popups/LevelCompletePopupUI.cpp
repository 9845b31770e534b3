/*
 * Hosts the progress bar and the item offer, and carries the step count between them. Opening
 * turns the saved fill into whole steps, creates a bar, attaches to both children and then
 * animates one step; a rewarded video adds another. Each finished step is checked against the
 * required amount, and a full bar gives way to the item offer. Either child's closing animation
 * ends in CloseThisPopup. Closing detaches the handlers first, then destroys the bar and announces
 * the new fill computed from _currentAmount.
 */
#include "screens/Popups/LevelCompletePopupUI.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Popups/ButtonAnalytics.h"
#include "screens/Popups/RewardedOptionPopupVariantUI.h"

#include <algorithm>
#include <cmath>

namespace UI::Popups {

// Returns null if the template is unset, cannot be instantiated or lacks the bar component at its
// root; in the last case the useless instance is destroyed. The caller goes on without a bar.
LevelCompletePopupVariantUI* LevelCompletePopupUI::InstantiateBar() {
    if (!_defaultPrefab.IsValid()) return nullptr;
    engine::Ref<engine::GameObject> instance = engine::Instantiate(_defaultPrefab, GetGameObject(), false);
    engine::GameObject* go = instance.Get();
    if (!go) return nullptr;
    auto* bar = go->GetComponent<LevelCompletePopupVariantUI>();
    if (!bar) {
        engine::Log::Error("LevelCompletePopupUI: template \"{0}\" has no bar at its root",
                           _defaultPrefab.Name());
        engine::Object::Destroy(go);
        return nullptr;
    }
    // Stretches the bar over this popup and centres it, whatever placement the template was saved
    // with.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->GetTransform())) {
        rect->SetFill();
        rect->SetLocalPosition(engine::Vector3(0, 0, 0));
    }
    return bar;
}

void LevelCompletePopupUI::OnBeforeOpen(const std::any& parameters) {
    int rewardLevel = Managers::GameDataManager::RewardLevel();
    // At least 1 from here on, because OnAfterClose divides by it.
    _requiredAmount = GameConfig::GetCurrentRequiredLevelCompleteAmountForReward(rewardLevel);
    if (_requiredAmount < 1) {
        engine::Log::Error("LevelCompletePopupUI: {0} levels for reward {1}; one is used", _requiredAmount,
                           rewardLevel);
        _requiredAmount = 1;
    }
    float fill = Managers::GameDataManager::RewardFillPercentage();
    // Replaced before the clamp, which does not turn NaN into a number; converting NaN to int is
    // undefined.
    if (!std::isfinite(fill)) fill = 0.0f;
    // A saved fill outside 0..1 is not the bar's to keep.
    _currentAmount = int(std::trunc(std::clamp(fill, 0.0f, 1.0f) * float(_requiredAmount)));
    OnLevelCompletePopUpOpen.Raise();

    // Won or lost, and whatever the caller passed, the one bar template serves.
    if (parameters.has_value() && !std::any_cast<bool>(&parameters))
        engine::Log::Error(
            "LevelCompletePopupUI: the opening parameter is not a boolean; the bar opens as after a "
            "lost level");
    LevelCompletePopupVariantUI* bar = InstantiateBar();
    _currentPopupObject = bar;
    if (bar) {
        // The bar's own buttons and relay are wired before this popup attaches to the events they
        // raise.
        bar->Initialize();
        bar->DoubleButtonClicked.Attach(this, &LevelCompletePopupUI::OnDoubleButtonClicked);
        bar->NoThanksButtonClicked.Attach(this, &LevelCompletePopupUI::OnNoThanksClicked);
        bar->OnDisableFinish.Attach(this, &LevelCompletePopupUI::OnBarDisableFinish);
    } else {
        engine::Log::Error("LevelCompletePopupUI: {0} has no usable bar template", GetGameObject()->Name);
    }
    if (auto* item = _itemAcquiredPopupUI.Get()) {
        item->Initialize(rewardLevel);
        item->GetRewardButtonClicked.Attach(this, &LevelCompletePopupUI::OnGetRewardButtonClicked);
        item->NoThanksButtonClicked.Attach(this, &LevelCompletePopupUI::OnItemNoThanksClicked);
        item->PopupClosed.Attach(this, &LevelCompletePopupUI::OnItemPopupClosed);
    }
    QG_AdUtility::OnRewardedAdWatched.Attach(this, &LevelCompletePopupUI::OnRewardedAdWatched);
    // Covers a saved fill that is already full: with 4 of 4 steps the item offer shows before any
    // step is animated.
    CheckFilledPercentage();
}

void LevelCompletePopupUI::OnAfterOpen(const std::any& parameters) {
    const bool* won = std::any_cast<bool>(&parameters);
    if (won && *won)
        if (auto* ui = GameManager::UIManager())
            ui->ShowTransition(Transition::Enums::TransitionParticleTypes::HeavenParticles);
    // Every opening earns one step, won or lost. With a saved fill of 0.5 and 4 required,
    // _currentAmount goes from 2 to 3, and closing then reports 0.75.
    FillOneStep(false);
}

void LevelCompletePopupUI::FillOneStep(bool closeAfterwards) {
    int from = _currentAmount;
    // Counted before the animation runs, so closing midway through the fill still reports the
    // step.
    _currentAmount += 1;
    auto* bar = _currentPopupObject.Get();
    // Without a bar there is no animation to wait for, so the check that normally follows it runs
    // at once.
    if (!bar) {
        CheckFilledPercentage();
        return;
    }
    engine::Ref<LevelCompletePopupUI> self(this);
    bar->StartFillingProcess(
        float(from), float(from + 1), _requiredAmount,
        [self] {
            // The completion can arrive when the popup is gone or already closed; it must not
            // bring up the item offer then.
            if (auto* p = self.Get(); p && p->IsOpen()) p->CheckFilledPercentage();
        },
        closeAfterwards, {}, FillSeconds);
}

// Does nothing until the count reaches the required amount. Called on opening and after each step;
// a count above the requirement also counts as full.
void LevelCompletePopupUI::CheckFilledPercentage() {
    if (_currentAmount < _requiredAmount) return;
    if (auto* bar = _currentPopupObject.Get()) {
        bar->SetSpeed(0.0f);
        bar->GetGameObject()->SetActive(false);
    }
    if (auto* item = _itemAcquiredPopupUI.Get()) item->GetGameObject()->SetActive(true);
}

// Goes through the manager only when this popup is the active one, since CloseCurrentPopup would
// otherwise close a different popup. The IsOpen test drops a second request.
void LevelCompletePopupUI::CloseThisPopup() {
    if (!IsOpen()) return;
    auto* ui = GameManager::UIManager();
    if (ui && Managers::UIManager::ActivePopupType() == PopupType())
        ui->CloseCurrentPopup();
    else
        Close();
}

void LevelCompletePopupUI::OnDoubleButtonClicked() {
    QG_AnalyticsUtility::Parameters parameters = LevelButtonParameters();
    parameters.Set("ItemNo", Managers::GameDataManager::RewardLevel());
    // The count already includes the step from opening, so 2 saved steps of 4 are sent as "3/4".
    parameters.Set("Progression", std::to_string(_currentAmount) + "/" + std::to_string(_requiredAmount));
    SendLevelButtonEvent(DoubleButtonEvent, parameters);
    auto* bar = _currentPopupObject.Get();
    if (!QG_AdUtility::HasRewardedVideo()) {
        if (auto* ui = GameManager::UIManager())
            ui->ShowFeedBackText(std::string(RewardedOptionPopupVariantUI::NoVideoText));
        // The bar disabled both buttons before raising this event, so each path without a video
        // has to enable them again.
        if (bar) bar->SetButtonsEnabled(true, true);
        return;
    }
    // A show that did not start has no outcome: the buttons come back now.
    if (!QG_AdUtility::ShowRewardedAd(DoublePlacement) && bar) bar->SetButtonsEnabled(true, true);
}

void LevelCompletePopupUI::OnRewardedAdWatched(std::string, std::string placement,
                                               QG_AdUtility::AdResult result) {
    // The item offer listens to the same ad event with its own placement; only the x2 video may
    // add a step here.
    if (placement != DoublePlacement) return;
    auto* bar = _currentPopupObject.Get();
    if (result != QG_AdUtility::AdResult::REWARD) {
        if (bar) bar->SetButtonsEnabled(true, true);
        return;
    }
    // The x2 button stays disabled, which limits an opening to one extra step; no thanks remains
    // usable.
    if (bar) bar->SetButtonsEnabled(false, true);
    WatchRewardedButtonClicked.Raise();
    // Passing true makes the bar trigger its closing animation after the fill, and that
    // animation's end closes this popup through OnBarDisableFinish.
    FillOneStep(true);
}

void LevelCompletePopupUI::OnNoThanksClicked() {
    NoThanksClicked.Raise();
}

void LevelCompletePopupUI::OnBarDisableFinish() {
    CloseThisPopup();
}

void LevelCompletePopupUI::OnGetRewardButtonClicked() {
    // The lookup may yield nothing for this reward level; then an error is logged and no claim is
    // raised.
    if (auto item = GameConfig::GetRewardedItemAtLevel(Managers::GameDataManager::RewardLevel()))
        RewardedObjectClaimed.Raise(*item);
    else
        engine::Log::Error("LevelCompletePopupUI: no rewarded item at reward level {0}",
                           Managers::GameDataManager::RewardLevel());
}

void LevelCompletePopupUI::OnItemNoThanksClicked() {
    RewardedObjectNotClaimed.Raise();
}

void LevelCompletePopupUI::OnItemPopupClosed() {
    // Reset before closing, because OnAfterClose derives the reported fill from it. Claimed or
    // refused, the offer leaves the next bar at 0.
    _currentAmount = 0;
    CloseThisPopup();
}

void LevelCompletePopupUI::DetachHandlers() {
    if (auto* bar = _currentPopupObject.Get()) {
        bar->DoubleButtonClicked.Detach(this, &LevelCompletePopupUI::OnDoubleButtonClicked);
        bar->NoThanksButtonClicked.Detach(this, &LevelCompletePopupUI::OnNoThanksClicked);
        bar->OnDisableFinish.Detach(this, &LevelCompletePopupUI::OnBarDisableFinish);
    }
    if (auto* item = _itemAcquiredPopupUI.Get()) {
        item->GetRewardButtonClicked.Detach(this, &LevelCompletePopupUI::OnGetRewardButtonClicked);
        item->NoThanksButtonClicked.Detach(this, &LevelCompletePopupUI::OnItemNoThanksClicked);
        item->PopupClosed.Detach(this, &LevelCompletePopupUI::OnItemPopupClosed);
    }
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &LevelCompletePopupUI::OnRewardedAdWatched);
}

void LevelCompletePopupUI::OnBeforeClose() {
    // Done while _currentPopupObject still points at the bar; OnAfterClose destroys the bar and
    // clears the reference.
    DetachHandlers();
}

void LevelCompletePopupUI::OnAfterClose() {
    if (auto* bar = _currentPopupObject.Get()) engine::Object::Destroy(bar->GetGameObject());
    _currentPopupObject.Reset();
    if (auto* item = _itemAcquiredPopupUI.Get()) {
        // The offer is part of the scene and is reused, so it is unhooked and hidden rather than
        // destroyed like the bar.
        item->Dispose();
        item->GetGameObject()->SetActive(false);
    }
    OnLevelCompletePopUpClose.Raise();
    NextLevelClicked.Raise();
    float fill = float(_currentAmount) / float(_requiredAmount);
    // Raised last, after the close and next-level events. The clamp keeps a count above the
    // requirement, such as 5 of 4, at 1.
    RewardFillPercentageChanged.Raise(std::clamp(fill, 0.0f, 1.0f));
}

} // namespace UI::Popups
