/*
 * Turns drag deltas into pick movement, with the variant deciding which screen axis is read, which
 * local axis moves, in which direction, and whether the pick tilts too. Start hooks up the input
 * but leaves dragging off until Set(true). Press and release still play haptics and update
 * OnSelected meanwhile.
 */
#include "minigames/LockPick/LockPickController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/Haptics/VibrationManager.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

void LockPickController::Start() {
    if (auto* input = _inputManager.Get()) {
        input->OnDrag.Attach(this, &LockPickController::Move);
        input->OnSelected.Attach(this, &LockPickController::OnObjectSelected);
        input->OnReleased.Attach(this, &LockPickController::OnObjectRelease);
        // Lets Dispose run before Start, or twice, without detaching handlers that are not
        // attached.
        _subscribed = true;
    }
    if (auto* model = CharacterModel.Get()) {
        auto* t = model->GetTransform();
        if (_variant.WritesTilt) {
            if (auto* target = _targetPosWithoutLerp.Get())
                target->SetRotation(engine::Quaternion::Euler(t->LocalEulerAngles()));
        } else {
            _charModelPos = t->LocalPosition();
        }
    }
    // This also overrides a Set(true) made before Start, so enabling has to come afterwards.
    _enabled = false;
}

void LockPickController::Dispose() {
    if (auto* input = _inputManager.Get(); input && _subscribed) {
        input->OnDrag.Detach(this, &LockPickController::Move);
        input->OnSelected.Detach(this, &LockPickController::OnObjectSelected);
        input->OnReleased.Detach(this, &LockPickController::OnObjectRelease);
    }
    _subscribed = false;
    OnSelected = false;
}

void LockPickController::OnObjectSelected() {
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
    OnSelected = true;
}

void LockPickController::OnObjectRelease() {
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
    OnSelected = false;
}

float LockPickController::PickCoordinate() const {
    auto* model = CharacterModel.Get();
    return model ? AxisOf(model->GetTransform()->LocalPosition(), _variant.PickAxis) : 0.0f;
}

void LockPickController::Move(const engine::PointerEventData& data) {
    if (!_enabled) return;
    auto* model = CharacterModel.Get();
    if (!model) return;
    auto* t = model->GetTransform();
    // Angles and position are read from the model on each drag, so a change made to it elsewhere
    // becomes the new starting point.
    _charModelRot = t->LocalEulerAngles();
    _charModelPos = t->LocalPosition();
    if (_variant.WritesTilt) {
        // With the default step of 0.05, a Delta.y of 2 turns the pick by 2 * 0.05 * -5 = -0.5
        // degrees before clamping.
        float x =
            engine::Mathf::Clamp(_charModelRot.x + data.Delta.y * _stepSize * -5.0f, _xMinRot, _xMaxRot);
        // Only x carries over; y and z are rewritten as constants, so the angles read back cannot
        // make them drift.
        _charModelRot = engine::Vector3(x, 90.0f, -180.0f);
        t->SetLocalEulerAngles(_charModelRot);
    }
    float delta = _variant.DragUsesX ? data.Delta.x : data.Delta.y;
    // With DragSign 1 and the default step, a delta of 10 adds 0.5; from 0.8 that gives 1.3, which
    // the clamp cuts to 1.
    float travel = AxisOf(_charModelPos, _variant.PickAxis) + _variant.DragSign * _stepSize * delta;
    SetAxis(_charModelPos, _variant.PickAxis, engine::Mathf::Clamp(travel, _xMinPos, _xMaxPos));
    t->SetLocalPosition(_charModelPos);
}

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
