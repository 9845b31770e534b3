/*
 * Plays a rewarded popup's opening and closing through animator triggers. Closing picks its
 * trigger by whether the video was watched, then waits for the relay to report the finish before
 * hiding, or hides at once if the animator or relay is absent. The relay subscription made on
 * opening ends with that report or on destruction.
 */
#include "screens/Popups/AnimatedRewardedPopup.h"

#include "game/GameManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/Managers/UIManager.h"

namespace UI::Popups {

bool AnimatedRewardedPopup::CheckFrontMicroGameCanBeOpened(Managers::MiniGameTypes type) {
    if (Managers::UIManager::IsOverlayOpen(Managers::UIManager::OverlayTypes::AndroidRateUsOverlayUI))
        return false;
    // No item manager means no, and so does any status of the offered item other than Lock.
    auto* items = GameManager::RewardedObjectManager();
    return items && items->GetItemData(type, OfferedItem) == Managers::ItemStatus::Lock;
}

void AnimatedRewardedPopup::HandleOpenPopup() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(StartTrigger);
    if (auto* relay = _animEventTrigger.Get()) {
        // Detaching first keeps a single subscription if the popup opens again before a finish
        // arrived.
        relay->AnimEventOccured.Detach(this, &AnimatedRewardedPopup::OnAnimEventOccured);
        relay->AnimEventOccured.Attach(this, &AnimatedRewardedPopup::OnAnimEventOccured);
    }
}

void AnimatedRewardedPopup::HandleClosePopup(bool rewardedWatched) {
    auto* animator = _animator.Get();
    // Without its animation nothing would ever say "Finish".
    if (!animator || !_animEventTrigger.Get()) {
        HidePopup();
        return;
    }
    animator->SetTrigger(rewardedWatched ? OpenTrigger : CloseTrigger);
}

void AnimatedRewardedPopup::OnAnimEventOccured(const std::string& name) {
    if (name != FinishEvent) return;
    if (auto* relay = _animEventTrigger.Get())
        relay->AnimEventOccured.Detach(this, &AnimatedRewardedPopup::OnAnimEventOccured);
    HidePopup();
}

void AnimatedRewardedPopup::OnDestroy() {
    if (auto* relay = _animEventTrigger.Get())
        relay->AnimEventOccured.Detach(this, &AnimatedRewardedPopup::OnAnimEventOccured);
    // This event belongs to no popup instance, so a handler left on it would outlast this object.
    QG_AdUtility::OnRewardedAdWatched.Detach(static_cast<RewardedPopupBase*>(this),
                                             &RewardedPopupBase::OnRewardedAdWatched);
}

} // namespace UI::Popups
