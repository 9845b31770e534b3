/*
 * Plays a lock by injecting touches, one Step a frame, moving from waiting to dragging to holding
 * and back. The picking manager's Index tells it whether a pin has set; a pin that did not is
 * measured afresh on the next round. Release lifts the finger and does nothing if none is down, so
 * the destructor and the end of the game can both call it.
 */
#include "content/minigames/LockPick/LockPickScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "minigames/LockPick/LockPickMinigameManager.h"
#include "minigames/LockPick/LockPickingManager.h"

#include <algorithm>
#include <cmath>

namespace heist::content::lockpick {

using engine::Input;
using engine::TouchPhase;

LockPickScriptedPlayer::LockPickScriptedPlayer(LP::LockPickMinigameManager& game) : _game(&game) {}

LockPickScriptedPlayer::~LockPickScriptedPlayer() {
    Release();
}

void LockPickScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

// Looked up anew on each call, so no pointer to the picking manager outlives its game; null once
// the game is gone.
LP::LockPickingManager* LockPickScriptedPlayer::Picking() const {
    auto* game = _game.Get();
    return game ? game->GetGameObject()->GetComponentInChildren<LP::LockPickingManager>(true) : nullptr;
}

// A vanished game counts as done, so whoever waits on the player is not left waiting.
bool LockPickScriptedPlayer::Done() const {
    auto* picking = Picking();
    return !picking || (picking->HasStarted() && picking->Index() >= int(picking->Pins.size()));
}

bool LockPickScriptedPlayer::Ready() const {
    auto* picking = Picking();
    if (!picking || !picking->HasStarted() || !picking->IsFollowing()) return false;
    auto* pick = picking->LockPicker.Get();
    int i = picking->Index();
    if (!pick || !pick->IsEnabled() || i < 0 || size_t(i) >= picking->Pins.size()) return false;
    auto* pin = picking->Pins[size_t(i)].Get();
    return pin && pin->IsEnabled();
}

// Solves the pin's follow formula backwards, then turns the distance into pixels. With sign +1,
// move 3, ratio 0, a divisor of 2 and a sweet point 0.6 above rest: s = 0.2, want = 0.4, and from
// coordinate 0 at 0.005 a pixel the drag is 80 pixels. Returns 0 when there is no pin to measure.
float LockPickScriptedPlayer::PixelsToSweetPoint() const {
    auto* picking = Picking();
    if (!picking) return 0;
    auto* pick = picking->LockPicker.Get();
    int i = picking->Index();
    if (!pick || i < 0 || size_t(i) >= picking->Pins.size() || !picking->Pins[size_t(i)]) return 0;
    const auto& pin = *picking->Pins[size_t(i)];
    const auto& v = picking->Variant();
    // pin = rest + sign x move x (coordinate / divisor - ratio): the coordinate that puts it on the sweet
    // point.
    float s = (pin.SweetPoint - pin.TargetYPosition) / (v.PinFollowSign * picking->_moveCoefficient);
    float want = (s + picking->Ratio()) * picking->_axisDivisor;
    // The pick stops at its limits, so a longer drag would only move the finger.
    want = std::clamp(want, pick->_xMinPos, pick->_xMaxPos);
    return (want - pick->PickCoordinate()) / (v.DragSign * pick->_stepSize);
}

void LockPickScriptedPlayer::Step() {
    auto* picking = Picking();
    auto* game = _game.Get();
    if (!picking || !game || game->IsFinished()) {
        Release();
        return;
    }
    const auto& v = picking->Variant();
    switch (_phase) {
    case Phase::Waiting: {
        if (!Ready()) {
            // The frames must be consecutive: one unready frame starts the count again.
            _readyFrames = 0;
            return;
        }
        if (++_readyFrames < FramesBeforeDrag) return;
        _pin = picking->Index();
        _left = PixelsToSweetPoint();
        _finger = engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.45f);
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        _phase = Phase::Dragging;
        return;
    }
    case Phase::Dragging: {
        if (picking->Index() != _pin) { // set on the way
            Release();
            _phase = Phase::Waiting;
            return;
        }
        // A drag of 80 pixels takes 13 moves of 6 and one of 2. A drag of 0 sends no move and goes
        // straight to holding.
        float step = std::clamp(_left, -MaxPixelsPerFrame, MaxPixelsPerFrame);
        if (std::fabs(step) > 1e-4f) {
            if (v.DragUsesX)
                _finger.x += step;
            else
                _finger.y += step;
            _left -= step;
            Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
        }
        if (std::fabs(_left) <= 1e-4f) {
            _phase = Phase::Holding;
            _holdUntil = engine::Time::ScaledTimeAsDouble() + HoldSeconds;
        }
        return;
    }
    case Phase::Holding:
        // Scaled time, so the hold stands still while the game's time does. It ends early once the
        // pin sets.
        if (picking->Index() == _pin && engine::Time::ScaledTimeAsDouble() < _holdUntil) return;
        Release();
        _readyFrames = 0;
        _phase = Phase::Waiting;
        return;
    }
}

} // namespace heist::content::lockpick
