/*
 * Takes a chest from tap to payout through a chain of callbacks. OnClick leads to OnClicked, which
 * starts the video; the outcome arrives in OnRewardedAdWatched, which draws the amount and
 * triggers the animation; the relay's key then reaches OnAnimEventOccured, which raises the
 * payout. Initialize must have attached the relay, or that last step is not heard.
 */
#include "screens/shop/ShopMetaRewardedChestBehaviour.h"

#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/text/Text.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/shop/ShopMetaMinigame.h"

namespace ShopMeta {

using Tesselark::Quillgate::AdResult;

void ShopMetaRewardedChestBehaviour::Initialize(bool open, ShopMetaMinigame* side) {
    _shopMetaMinigame = side;
    if (!open) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (auto* relay = _animEventTriggerDetector.Get()) {
        // Detaching first keeps one subscription over repeated openings, so one "Opened" key pays
        // once.
        relay->AnimEventOccured.Detach(this, &ShopMetaRewardedChestBehaviour::OnAnimEventOccured);
        relay->AnimEventOccured.Attach(this, &ShopMetaRewardedChestBehaviour::OnAnimEventOccured);
    }
    GetGameObject()->SetActive(true);
    if (auto* timer = _chestTimerBehaviour.Get()) timer->Initialize();
}

void ShopMetaRewardedChestBehaviour::OnClick() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    OnClicked();
}

void ShopMetaRewardedChestBehaviour::OnClicked() {
    if (_clickBlock) return;
    _clickBlock = true;
    if (!QG_AdUtility::HasRewardedVideo()) {
        if (auto* ui = GameManager::UIManager()) ui->ShowFeedBackText(std::string(NoVideoText));
        _clickBlock = false;
        return;
    }
    // The flag and the listener are set before the show, so an outcome reported during the call
    // clears _waitingForVideo and the error path below does not handle it a second time.
    _waitingForVideo = true;
    QG_AdUtility::OnRewardedAdWatched.Attach(this, &ShopMetaRewardedChestBehaviour::OnRewardedAdWatched);
    // A show that did not start yields no outcome: it ends here as an error,
    // or the chest would stay blocked for the whole visit.
    if (!QG_AdUtility::ShowRewardedAd(Placement) && _waitingForVideo)
        OnRewardedAdWatched(std::string(), std::string(Placement), AdResult::ERROR);
}

void ShopMetaRewardedChestBehaviour::OnRewardedAdWatched(std::string, std::string from, AdResult result) {
    // The ad event is shared with the cards, so outcomes for other placements are left to their
    // own listeners.
    if (from != Placement) return;
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &ShopMetaRewardedChestBehaviour::OnRewardedAdWatched);
    _waitingForVideo = false;
    if (result != AdResult::REWARD) {
        // No reward: shop chests can be tapped again at once. After a reward the block stays on.
        _clickBlock = false;
        return;
    }
    if (auto* side = _shopMetaMinigame.Get()) side->SendChestRWWatchedEvent();
    // Drawn once and stored, so the label and the later payout use the same amount; both limits
    // can come up.
    _containingMoney =
        engine::Random::RangeInclusive(GameConfig::MegaChestMinScore(), GameConfig::MegaChestMaxScore());
    if (auto* label = _moneyAmountText.Get()) label->Text = engine::Text::Format("{0}", _containingMoney);
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
    if (auto* animator = _animator.Get()) animator->SetTrigger(OpenTrigger);
}

void ShopMetaRewardedChestBehaviour::OnAnimEventOccured(const std::string& eventKey) {
    if (eventKey == OpenedEvent) ChestOpened.Raise(_containingMoney, true, _isPrimaryScore);
}

void ShopMetaRewardedChestBehaviour::DetachRelay() {
    if (auto* relay = _animEventTriggerDetector.Get())
        relay->AnimEventOccured.Detach(this, &ShopMetaRewardedChestBehaviour::OnAnimEventOccured);
}

void ShopMetaRewardedChestBehaviour::Close() {
    DetachRelay();
    _clickBlock = false;
    if (auto* timer = _chestTimerBehaviour.Get()) timer->StopCounting();
}

} // namespace ShopMeta
