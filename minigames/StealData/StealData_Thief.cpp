/*
 * Moves the thief between the raised and lowered points and reports how the grab ends. Input
 * events start a tween down or up; arriving below marks him as stealing in the level and fills the
 * bar, and DownloadCompleted or OnThiefCaught closes the round. gameFinished is the shared gate:
 * once set, presses, releases and late callbacks do nothing until Init clears it.
 */
#include "minigames/StealData/StealData_Thief.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "minigames/StealData/StealData_Bar.h"
#include "minigames/StealData/StealData_InputController.h"
#include "minigames/StealData/StealData_Level.h"

void StealData_Thief::Init(StealData_Level* level) {
    _currentLevel = level;
    gameFinished = false;
    if (auto* bar = _bar.Get()) bar->Init(this);
    if (auto* input = _input.Get()) {
        // Detached first so that a second Init does not leave each press handled twice.
        input->Tapping.Detach(this, &StealData_Thief::OnTapping);
        input->Released.Detach(this, &StealData_Thief::Released);
        input->Tapping.Attach(this, &StealData_Thief::OnTapping);
        input->Released.Attach(this, &StealData_Thief::Released);
    }
    auto* movement = _movement.Get();
    if (movement && _upTransform) movement->SetPosition(_upTransform->Position());
}

void StealData_Thief::DeInit() {
    if (auto* input = _input.Get()) {
        input->Tapping.Detach(this, &StealData_Thief::OnTapping);
        input->Released.Detach(this, &StealData_Thief::Released);
    }
}

void StealData_Thief::OnTapping() {
    if (!gameFinished) StartDownMovement();
}

void StealData_Thief::Released() {
    if (!gameFinished) StartUpMovement();
}

void StealData_Thief::CancelTweens() {
    if (_downTween) engine::Tween::Cancel(_downTween);
    if (_upTween) engine::Tween::Cancel(_upTween);
    _downTween = _upTween = 0;
}

void StealData_Thief::StartDownMovement() {
    // Drops a rise still under way, so a press in mid-air turns him round from where he hangs; the
    // new tween still takes the full MoveSeconds.
    CancelTweens();
    auto* movement = _movement.Get();
    if (!movement || !_downTransform) return;
    _downTween = engine::Tween::Move(engine::Ref<engine::Transform>(movement), _downTransform->Position(),
                                     StealDataVariant::MoveSeconds)
                     .SetEase(_moveCurve)
                     .SetOnComplete([this] {
                         _downTween = 0;
                         Arrived();
                     })
                     .Id();
}

void StealData_Thief::Arrived() {
    if (gameFinished) return;
    if (auto* a = _animator.Get()) {
        a->ResetTrigger("Wait");
        a->SetTrigger("Download");
    }
    auto* level = _currentLevel.Get();
    // The level busts him inside this call if the owner already looks, so gameFinished may change
    // here; without the second check ThiefBusted could be raised on top of that bust.
    if (level) level->SetThiefStealing(true);
    if (gameFinished) return; // caught on arrival
    if (level && level->IsOwnerLooking()) {
        ThiefBusted.Raise();
        return;
    }
    if (auto* bar = _bar.Get()) bar->Fill();
}

void StealData_Thief::StartUpMovement() {
    CancelTweens();
    // Letting go counts from the start of the rise, not from reaching the top.
    if (auto* level = _currentLevel.Get()) level->ClearThiefStealing();
    if (auto* a = _animator.Get()) {
        a->ResetTrigger("Download");
        a->SetTrigger("Wait");
    }
    if (auto* bar = _bar.Get()) bar->StopFilling();
    auto* movement = _movement.Get();
    if (!movement || !_upTransform) return;
    _upTween = engine::Tween::Move(engine::Ref<engine::Transform>(movement), _upTransform->Position(),
                                   StealDataVariant::MoveSeconds)
                   .SetEase(_moveCurve)
                   .SetOnComplete([this] { _upTween = 0; })
                   .Id();
}

// With no WinDelay the win comes within this call. Otherwise gameFinished stays false until the
// delayed Win runs, and Win's own check drops a repeat.
void StealData_Thief::DownloadCompleted() {
    if (gameFinished) return;
    if (_variant.WinDelay <= 0) {
        Win();
        return;
    }
    // Held from here on: a look in the last moment must not bust a finished grab.
    if (auto* level = _currentLevel.Get()) level->StopWatching();
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(this), _variant.WinDelay, [this] { Win(); });
}

void StealData_Thief::Win() {
    if (gameFinished) return;
    if (auto* a = _animator.Get()) a->SetTrigger("Win");
    // Set before the event, so a listener that calls back into the thief finds the round closed.
    gameFinished = true;
    ThiefWin.Raise();
}

void StealData_Thief::OnThiefCaught() {
    if (gameFinished) return;
    CancelTweens();
    gameFinished = true;
    if (auto* a = _animator.Get()) a->SetTrigger("Caught");
    if (auto* bar = _bar.Get()) bar->StopFilling();
}
