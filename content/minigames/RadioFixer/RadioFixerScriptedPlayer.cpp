/*
 * Plays a level's plan with an injected finger, advancing a small state machine on each Step call.
 * A drag step waits until its knob can be turned, presses, moves, holds and lifts, and the lift
 * moves on to the next one. The knob's own accumulated drag, read back from the controller,
 * decides how far is left, so the finger corrects itself. The destructor releases too, so a touch
 * does not stay down when the player goes.
 */
#include "content/minigames/RadioFixer/RadioFixerScriptedPlayer.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "minigames/RadioFixer/RadioController.h"
#include "minigames/RadioFixer/RadioFixerMinigameManager.h"
#include "minigames/RadioFixer/RadioWaveBehaviour.h"

#include <cmath>

namespace heist::content::spectrumfixer {

using engine::Input;
using engine::TouchPhase;

SpectrumFixerScriptedPlayer::SpectrumFixerScriptedPlayer(SF::SpectrumFixerMinigameManager& game,
                                                         const LevelPlan& level)
    : _game(&game), _level(level) {}

SpectrumFixerScriptedPlayer::~SpectrumFixerScriptedPlayer() {
    Release();
}

void SpectrumFixerScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

SF::RadioController* SpectrumFixerScriptedPlayer::Controller() const {
    auto* game = _game.Get();
    auto* wave = game ? game->PlayerWave() : nullptr;
    return wave ? wave->_radioController.Get() : nullptr;
}

// A knob takes a finger once it turns; the second only after the hand has reached it.
bool SpectrumFixerScriptedPlayer::ReadyFor(const DragStep& step) const {
    auto* game = _game.Get();
    auto* controller = Controller();
    auto* wave = game ? game->PlayerWave() : nullptr;
    // A finished game or a fixed wave is never ready, so a step still left then stays waiting.
    if (!game || !controller || !wave || game->IsFinished() || wave->IsFixed()) return false;
    if (!controller->IsEnabled() || controller->IsChangingHand()) return false;
    return step.Knob == 1 ? !wave->IsFirstStageDone() : wave->IsFirstStageDone();
}

void SpectrumFixerScriptedPlayer::Lift() {
    Release();
    _phase = Phase::Waiting;
    _frames = 0;
    ++_next;
}

void SpectrumFixerScriptedPlayer::Step() {
    if (_next >= _level.Solution.size()) return;
    const DragStep& step = _level.Solution[_next];
    auto* controller = Controller();
    switch (_phase) {
    case Phase::Waiting:
        if (!ReadyFor(step)) {
            _frames = 0;
            return;
        }
        // The count starts again whenever the knob is not ready, so these frames must come in a
        // row.
        if (++_frames < FramesBeforeStep) return;
        _finger = engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.4f);
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        _phase = Phase::Dragging;
        _frames = 0;
        return;
    case Phase::Dragging: {
        if (!controller || ++_frames > MaxFramesPerStep) {
            Lift();
            return;
        }
        // The press frame only takes the finger down; moving starts after it.
        if (_frames == 1) return;
        // Goal and DeltaY are in the knob's units; dividing by _stepSize turns the rest back into
        // screen pixels. With 1600 pixels asked and 1500 taken, 100 are left, so at 40 a frame the
        // moves are 40, 40 and 20 if each is taken in full by the next call. Less than half a
        // pixel counts as landed.
        float goal = step.Pixels * controller->_stepSize;
        float left =
            controller->_stepSize > 0.0f ? (goal - controller->DeltaY()) / controller->_stepSize : 0.0f;
        if (std::fabs(left) < 0.5f) {
            _phase = Phase::Holding;
            _frames = 0;
            return;
        }
        float move = engine::Mathf::Clamp(left, -step.PixelsPerFrame, step.PixelsPerFrame);
        _finger.y += move;
        Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
        return;
    }
    case Phase::Holding:
        if (++_frames >= _level.HoldFrames) Lift();
        return;
    }
}

} // namespace heist::content::spectrumfixer
