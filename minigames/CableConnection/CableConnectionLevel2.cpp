/*
 * Turns presses and lifts into ramps of the box animator's Speed, and the clip events of box and
 * thief into the level's progress. StartFirstPart attaches both relays and the input; the input is
 * let go at "EndByYourself", the relays at the thief's "Finished". One tween handle holds the
 * latest ramp, and Update polls the _vibrate flag that presses and lifts switch.
 */
#include "minigames/CableConnection/CableConnectionLevel2.h"

#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Utilities/LTweenExtension.h"

namespace CableConnection {

void CableConnectionLevel2::SetBoxTrigger(const char* name) {
    if (auto* box = _boxAnimator.Get()) box->SetTrigger(name);
}

void CableConnectionLevel2::SetBoxSpeed(float speed) {
    if (auto* box = _boxAnimator.Get()) box->SetFloat("Speed", speed);
}

void CableConnectionLevel2::StartFirstPart() {
    SetBoxTrigger("ScrewdriverEnter");
    if (auto* relay = _boxAnimatorEventHandler.Get())
        relay->AnimEventOccured.Attach(this, &CableConnectionLevel2::OnAnimEventOccured);
    if (auto* relay = _thiefAnimatorEventHandler.Get())
        relay->AnimEventOccured.Attach(this, &CableConnectionLevel2::OnThiefAnimEventOccured);
    // The input is heard at once, so a press while the screwdriver is still entering already ramps
    // Speed and starts the buzzing.
    if (auto* input = CanvasInput()) {
        input->PointerDragged.Attach(this, &CableConnectionLevel2::OnPointerDragged);
        input->PointerUpped.Attach(this, &CableConnectionLevel2::OnReleased);
        input->PointerDowned.Attach(this, &CableConnectionLevel2::OnSelected);
    }
}

// Ramps start from the given value, not from the current speed: a lift runs from 1.2 to 0 even
// when the press was shorter than the 0.5 s it needs to reach 1.2.
void CableConnectionLevel2::RampSpeed(float from, float to) {
    // The former ramp has to end first, or two tweens would both be writing Speed.
    _tween.Cancel(false);
    engine::Ref<CableConnectionLevel2> self(this);
    auto ramp =
        engine::Tween::Value(engine::Ref<engine::Object>(this), from, to, RampSeconds, [self](float v) {
            if (auto* me = self.Get()) me->SetBoxSpeed(v);
        });
    _tween = Utilities::LTweenExtension::GetWrapped(ramp, GetGameObject());
}

void CableConnectionLevel2::OnSelected(const engine::PointerEventData&) {
    _vibrate = true;
    RampSpeed(PressedFromSpeed, OpenSpeed);
}

void CableConnectionLevel2::OnReleased(const engine::PointerEventData&) {
    _vibrate = false;
    RampSpeed(OpenSpeed, 0.0f);
}

void CableConnectionLevel2::Update() {
    if (_vibrate) Managers::VibrationManager::Vibrate();
}

void CableConnectionLevel2::OnAnimEventOccured(const std::string& name) {
    if (name == "ScrewdriverEnterFinished") {
        SetBoxTrigger("BoxOpening");
    } else if (name == "EndByYourself") {
        if (auto* input = CanvasInput()) {
            input->PointerDragged.Detach(this, &CableConnectionLevel2::OnPointerDragged);
            input->PointerUpped.Detach(this, &CableConnectionLevel2::OnReleased);
            input->PointerDowned.Detach(this, &CableConnectionLevel2::OnSelected);
        }
        // A ramp still running would overwrite the fixed speed set next; after a lift it would
        // bring the box down to 0.
        _tween.Cancel(false);
        SetBoxSpeed(OpenSpeed);
        // With OnReleased detached, a finger still down could no longer clear this flag by
        // lifting, and Update would go on buzzing until "BoxFullOpened".
        _vibrate = false;
    } else if (name == "BoxFullOpened") {
        OnScrewdriverEnd();
        _vibrate = false;
    }
}

void CableConnectionLevel2::OnScrewdriverEnd() {
    SetBoxTrigger("BoxOpen");
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    FirstPartFinished.Raise();
}

void CableConnectionLevel2::OnThiefAnimEventOccured(const std::string& name) {
    if (name != "Finished") return;
    // Both relays are let go before the raise, which tells the listener that the level is over.
    if (auto* relay = _boxAnimatorEventHandler.Get())
        relay->AnimEventOccured.Detach(this, &CableConnectionLevel2::OnAnimEventOccured);
    if (auto* relay = _thiefAnimatorEventHandler.Get())
        relay->AnimEventOccured.Detach(this, &CableConnectionLevel2::OnThiefAnimEventOccured);
    FinishAnimFinished.Raise();
}

void CableConnectionLevel2::StartSecondPart() {
    SetBoxTrigger("BoxOpen");
}

void CableConnectionLevel2::FinishFinishAnimation() {
    // All three get the same trigger and a missing one is skipped, but only the thief's clip event
    // ends the level.
    for (auto* animator : {_boxAnimator.Get(), _thiefAnimator.Get(), _doorAnimator.Get()})
        if (animator) animator->SetTrigger("Finish");
}

} // namespace CableConnection
