/*
 * Carries a tap on a chest through to its payment. OnPointerClick passes the tap to the subclass,
 * which decides when to call SetMoneyAmount and then PlayOpenAnimation. The animation's event
 * returns through the detector and raises ChestOpened with the stored amount, so the amount must
 * be set first.
 */
#include "screens/MetaMiniGames/ChestOpening/BaseChestBehaviour.h"

#include "engine/text/Text.h"
#include "game/Haptics/VibrationManager.h"

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

void BaseChestBehaviour::Awake() {
    if (auto* detector = _animEventTriggerDetector.Get())
        detector->AnimEventOccured.Attach(this, &BaseChestBehaviour::OnAnimEventOccured);
}

void BaseChestBehaviour::OnDestroy() {
    if (auto* detector = _animEventTriggerDetector.Get())
        detector->AnimEventOccured.Detach(this, &BaseChestBehaviour::OnAnimEventOccured);
}

void BaseChestBehaviour::OnPointerClick(const engine::PointerEventData&) {
    OnClicked();
}

void BaseChestBehaviour::SetMoneyAmount(int amount) {
    _containingMoney = amount;
    if (auto* label = _moneyAmountText.Get()) label->Text = engine::Text::Format("{0}", amount);
}

void BaseChestBehaviour::PlayOpenAnimation() {
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
    if (auto* animator = _animator.Get()) animator->SetTrigger(OpenTrigger);
}

// Keys other than OpenedEvent pass without effect, so the payout waits for the opened one.
void BaseChestBehaviour::OnAnimEventOccured(const std::string& eventKey) {
    if (eventKey == OpenedEvent) ChestOpened.Raise(_containingMoney, IsRewarded(), IsPrimaryScore());
}

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
