/*
 * Drives the car's animator from two sources: clip events arriving through the relay and drags
 * arriving from the level's input. Triggers choose the clip, while the Speed value switches
 * between 0 and DragSpeed, held up by a short timer tween that each drag starts anew. The input is
 * listened to only between the CrowbarEnter and DoorOpened events, the relay from StartFirstPart
 * until Finished.
 */
#include "minigames/CableConnection/CableConnectionLevel1.h"

#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Utilities/LTweenExtension.h"

namespace CableConnection {

void CableConnectionLevel1::SetCarTrigger(const char* name) {
    if (auto* car = _carAnimator.Get()) car->SetTrigger(name);
}

void CableConnectionLevel1::SetSpeed(float speed) {
    // An unchanged speed is not written again, as at "End", where "DoorOpened" has already set 2.
    if (speed == _speed) return;
    _speed = speed;
    if (auto* car = _carAnimator.Get()) car->SetFloat("Speed", speed);
}

void CableConnectionLevel1::StartFirstPart() {
    SetCarTrigger("CrowbarEnter");
    if (auto* relay = _carAnimatorEventHandler.Get())
        relay->AnimEventOccured.Attach(this, &CableConnectionLevel1::OnCarAnimEvent);
}

void CableConnectionLevel1::OnPointerDragged(const engine::PointerEventData&) {
    // Completing a pending timer runs its stop, which sets the speed to 0, so this must come
    // before the speed is raised again.
    _tween.Cancel(true);
    SetSpeed(DragSpeed);
    // Only its length counts: it is the timer after the last movement.
    engine::Ref<CableConnectionLevel1> self(this);
    auto timer =
        engine::Tween::Value(engine::Ref<engine::Object>(this), 0.3f, 1.0f, StopAfterSeconds, [](float) {
        }).SetOnComplete([self] {
            Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
            if (auto* me = self.Get()) me->SetSpeed(0.0f);
        });
    _tween = Utilities::LTweenExtension::GetWrapped(timer, GetGameObject());
}

void CableConnectionLevel1::OnReleased(const engine::PointerEventData&) {
    // The pending timer's completion is the stop itself: run early, it sets the speed to 0 without
    // waiting out the 0.1 s.
    _tween.Cancel(true);
}

void CableConnectionLevel1::UnhookInput() {
    if (auto* input = CanvasInput()) {
        input->PointerDragged.Detach(this, &CableConnectionLevel1::OnPointerDragged);
        input->PointerUpped.Detach(this, &CableConnectionLevel1::OnReleased);
    }
}

void CableConnectionLevel1::OnCarAnimEvent(const std::string& name) {
    if (name == "CrowbarEnter") {
        if (auto* input = CanvasInput()) {
            input->PointerDragged.Attach(this, &CableConnectionLevel1::OnPointerDragged);
            input->PointerUpped.Attach(this, &CableConnectionLevel1::OnReleased);
        }
        SetCarTrigger("DoorOpen");
    } else if (name == "DoorOpened") {
        UnhookInput();
        // Dropped without its completion, which would set the speed to 0 and halt a clip that no
        // drag can restart any more.
        _tween.Cancel(false);
        SetSpeed(DragSpeed);
    } else if (name == "End") {
        SetSpeed(DragSpeed);
        OnCrowbarEnd();
    } else if (name == "Finished") {
        if (auto* relay = _carAnimatorEventHandler.Get())
            relay->AnimEventOccured.Detach(this, &CableConnectionLevel1::OnCarAnimEvent);
        FinishAnimFinished.Raise();
    }
}

void CableConnectionLevel1::OnCrowbarEnd() {
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    FirstPartFinished.Raise();
}

void CableConnectionLevel1::StartSecondPart() {
    SetCarTrigger("BoxOpen");
}

void CableConnectionLevel1::FinishFinishAnimation() {
    SetCarTrigger("Finish");
}

} // namespace CableConnection
