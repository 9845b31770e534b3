/*
 * Handles taps on one card, answering with haptics, animator triggers and delayed tweens. InitCell
 * must run first, as a card refuses taps until then.
 */
#include "minigames/FingerPrint/FingerPrint_PickCell.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"

void FingerPrint_PickCell::InitCell(const std::shared_ptr<engine::Sprite>& sprite, bool correct) {
    if (auto* renderer = _print.Get()) renderer->Sprite = sprite;
    isCorrect = correct;
    _tapAvailable = true;
}

void FingerPrint_PickCell::Trigger(const char* name) {
    if (auto* animator = _cellAnimator.Get()) animator->SetTrigger(name);
}

void FingerPrint_PickCell::OnObjectSelected(const engine::PointerEventData&) {
    if (!TapAvailable()) return;
    // Closed before the answer is known, so a quick second tap does nothing. Only the wrong branch
    // opens it again.
    _tapAvailable = false;
    // The callbacks run later and hold Refs, looking the card up again each time in case it has
    // gone.
    engine::Ref<FingerPrint_PickCell> self(this);
    engine::Ref<engine::Object> host(GetGameObject());
    if (!isCorrect) {
        Managers::VibrationManager::Vibrate(HapticPattern::Failure);
        Trigger("Wrong");
        engine::Tween::DelayedCall(host, WrongLockSeconds, [self] {
            if (auto* me = self.Get()) me->_tapAvailable = true;
        });
        return;
    }
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
    Trigger("Correct");
    engine::Tween::DelayedCall(host, MoveDelaySeconds, [self] {
        auto* me = self.Get();
        auto* parent = me ? me->_moveParent.Get() : nullptr;
        // _moveParent has to be set: without it the card never slides and CorrectCellTap is never
        // raised.
        if (!parent) return;
        engine::Tween::RotateLocal(parent, engine::Vector3(-30.0f, 0.0f, 0.0f), MoveSeconds);
        engine::Tween::MoveLocal(parent, me->_animStartPos, MoveSeconds).SetOnComplete([self] {
            auto* cell = self.Get();
            if (!cell) return;
            Managers::VibrationManager::Vibrate(HapticPattern::Success);
            cell->Trigger("Go");
            // Raised about 0.8 s after the tap: 0.5 s of delay and 0.3 s of sliding.
            cell->CorrectCellTap.Raise();
        });
    });
}
