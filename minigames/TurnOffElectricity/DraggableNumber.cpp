/*
 * Runs one number tile: a tap either claims a slot and reports the tile's value, or gives the slot
 * back and reports the value negated. Initialize has to come first, since it records the resting
 * position and colour that later resets restore. _placed decides which way a tap goes, _wasOnSlot
 * whether a take-back must be reported, and _slotId which slot to free. The events update the
 * slots and the sum, so their order relative to the flags matters.
 */
#include "minigames/TurnOffElectricity/DraggableNumber.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/TurnOffElectricity/SlotBehaviour.h"
#include "minigames/TurnOffElectricity/SlotManager.h"

#include <string>

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

using engine::Color;
using engine::Ref;
using engine::Tween;

engine::Transform* DraggableNumber::Moved() const {
    if (auto* t = _rectTransform.Get()) return t;
    return GetTransform();
}

void DraggableNumber::ShowValue() {
    if (auto* text = _textMesh.Get()) text->Text = std::to_string(VoltNumber);
}

void DraggableNumber::CancelTweens() {
    Tween::Cancel(Ref<engine::Object>(GetGameObject()));
}

void DraggableNumber::Initialize() {
    _textMesh = GetGameObject()->GetComponentInChildren<engine::TextMesh>(true);
    // VoltNumber must already be set, as the label is written from it; VoltNumberManager loads the
    // equation before it calls Initialize.
    ShowValue();
    _initialPosition = Moved()->LocalPosition();
    if (auto* background = _background.Get()) _initialColor = background->Color;
    _slotId = NoSlot;
}

void DraggableNumber::Start() {
    Ref<engine::SpriteRenderer> background = _background;
    if (!background) return;
    // Two round trips of 0.25 s legs take 1 s after the 0.5 s delay, so an untouched tile is done
    // pulsing about 1.5 s after Start.
    Tween::Color(
        Ref<engine::Object>(GetGameObject()), [background] { return background->Color; },
        [background](const Color& c) { background->Color = c; }, HintColor, HintLegSeconds)
        .SetDelay(HintDelaySeconds)
        .SetLoopPingPong(HintRoundTrips);
}

void DraggableNumber::OnPointerDown(const engine::PointerEventData&) {
    Managers::VibrationManager::TransientVibration(PressIntensity, 1.0f);
}

void DraggableNumber::OnPointerUp(const engine::PointerEventData&) {}

void DraggableNumber::OnPointerClick(const engine::PointerEventData&) {
    // Between a solved equation and the next one a take-back and re-place
    // would solve the same equation twice.
    if (_tapsLocked) return;
    CancelTweens();
    GetAvailableSlot();
}

void DraggableNumber::GetAvailableSlot() {
    if (_placed) {
        ResetPosition();
        return;
    }
    auto* slots = _slotManager.Get();
    SlotBehaviour* slot = slots ? slots->GetAvailable() : nullptr;
    if (!slot) return;
    // Set before OnPlus is raised, because the sum's handler picks the tiles to flash by this flag
    // and this tile must be among them.
    _placed = true;
    Managers::VibrationManager::TransientVibration(PlaceIntensity, 1.0f);
    _slotId = slot->ID();
    Moved()->SetLocalPosition(slot->SnapPosition());
    OnReserved.Raise(_slotId);
    if (!_wasOnSlot) OnPlus.Raise(VoltNumber);
    _wasOnSlot = true;
}

void DraggableNumber::ResetPosition() {
    if (auto* background = _background.Get()) background->Color = _initialColor;
    _placed = false;
    // The count drops before OnMinus, so the handler no longer sees a full pair: with 1 and 4
    // placed, taking back 4 leaves a sum of 1 and no red flash.
    if (auto* slots = _slotManager.Get()) slots->SetIndex(slots->Index() - 1);
    if (_wasOnSlot) OnMinus.Raise(-VoltNumber);
    Moved()->SetLocalPosition(_initialPosition);
    _wasOnSlot = false;
    // Listeners need the id of the slot being freed, so _slotId is cleared only afterwards.
    OnExit.Raise(_slotId);
    _slotId = NoSlot;
    Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
}

// Raises no events, unlike ResetPosition: VoltNumberManager clears the sum and the slots itself
// when it sets up an equation.
void DraggableNumber::Reset() {
    if (auto* background = _background.Get()) background->Color = _initialColor;
    ShowValue();
    Moved()->SetLocalPosition(_initialPosition);
    _slotId = NoSlot;
    _wasOnSlot = false;
    _placed = false;
}

void DraggableNumber::LateReset() {
    _wasOnSlot = false;
}

void DraggableNumber::RunFalseStatement(const Color& color) {
    Ref<engine::SpriteRenderer> background = _background;
    if (!background) return;
    // One flash at a time: a hint still pulsing would fight it.
    CancelTweens();
    Color from = background->Color;
    Tween::Color(
        Ref<engine::Object>(GetGameObject()), [background] { return background->Color; },
        [background](const Color& c) { background->Color = c; }, color, FalseLegSeconds)
        .SetFrom(from)
        .SetLoopPingPong(0);
}

void DraggableNumber::ResetColor() {
    CancelTweens();
    if (auto* background = _background.Get()) background->Color = _initialColor;
}

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
