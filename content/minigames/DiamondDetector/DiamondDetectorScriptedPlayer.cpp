/*
 * Plays a detector game through injected touches, as a small state machine advanced by Step. It
 * waits for the object to settle, presses the background, drags the detector onto the object and
 * holds until the meter reaches its maximum. It then lifts, taps the chosen button and returns to
 * looking for the next object. The index of the last scanned object separates a new object from
 * one whose tap had no effect. One finger id serves both drag and tap, so a touch must end before
 * the next begins.
 */
#include "content/minigames/DiamondDetector/DiamondDetectorScriptedPlayer.h"

#include "content/minigames/shared/PressTarget.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "minigames/DiamondDetector/DecisionButton.h"
#include "minigames/DiamondDetector/DetectableObject.h"
#include "minigames/DiamondDetector/DiamondDetectorBehaviour.h"
#include "minigames/DiamondDetector/DiamondDetectorController.h"
#include "minigames/DiamondDetector/DiamondDetectorLevelController.h"
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"
#include "minigames/DiamondDetector/Krovax/KrovaxDetectorController.h"

#include <cmath>

namespace heist::content::diamonddetector {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

DiamondDetectorScriptedPlayer::DiamondDetectorScriptedPlayer(DD::DiamondDetectorMinigameManager& game,
                                                             bool win)
    : _game(&game), _win(win) {}

// Ends a touch still in progress, so destroying the player in mid-drag does not leave the finger
// down.
DiamondDetectorScriptedPlayer::~DiamondDetectorScriptedPlayer() {
    Release();
}

// Safe to repeat: without a touch in progress it sends nothing. The touch ends where the finger
// was last placed, so lifting adds no movement.
void DiamondDetectorScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

bool DiamondDetectorScriptedPlayer::Variant() const {
    auto* game = _game.Get();
    return game && dynamic_cast<DD::_Krovax_Scripts::KrovaxDetectorController*>(game->_controller.Get());
}

Vector2 DiamondDetectorScriptedPlayer::ScreenOf(const Vector3& world) const {
    Vector3 s = _game->MiniGameCamera()->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
}

Vector2 DiamondDetectorScriptedPlayer::BackgroundPoint() const {
    // Beside the middle object, clear of the buttons and the object itself.
    return Variant() ? ScreenOf(Vector3(0.7f, -0.3f, 0.55f)) : ScreenOf(Vector3(0.55f, 0.0f, 1.0f));
}

void DiamondDetectorScriptedPlayer::Touch(int phase, const Vector2& at) {
    _finger = at;
    Input::InjectTouch(FingerId, TouchPhase(phase), at);
}

// Settled means the object is active and within 0.001 of x = 0. The variant also needs its
// controller grown to at least 0.99 in scale, so the press does not come while it is still
// appearing.
bool DiamondDetectorScriptedPlayer::ObjectSettled() const {
    auto* game = _game.Get();
    auto* level = game ? game->_levelController.Get() : nullptr;
    auto* object = level ? level->CurrentObject() : nullptr;
    if (!object || !object->ActiveInHierarchy()) return false;
    if (std::abs(object->GetTransform()->Position().x) > 1e-3f) return false;
    if (Variant() && game->_controller->GetTransform()->LocalScale().x < 0.99f) return false;
    return true;
}

DD::DecisionButton* DiamondDetectorScriptedPlayer::Choice() const {
    auto* level = _game->_levelController.Get();
    bool vault = false;
    if (Variant()) {
        // In the variant the wanted outcome decides, whatever the object: the vault to lose, the
        // press machine to win.
        vault = !_win;
    } else if (auto* object = level->CurrentObject()) {
        auto* detectable = object->GetComponent<DD::DetectableObject>();
        // In the plain game the object's own level decides. From RealFrom upwards it goes to the
        // vault; below that, or without a detectable component, to the press machine.
        vault = detectable && detectable->PreciousLevel() >= DD::DetectMeter::RealFrom;
    }
    return vault ? level->_vaultBoxButton.Get() : level->_pressMachineButton.Get();
}

// The button must be shown and at 99% of its initial scale or more: one that starts at 0.5 counts
// from 0.495.
bool DiamondDetectorScriptedPlayer::ChoiceWaits() const {
    auto* button = Choice();
    return button && button->Shown() &&
           button->GetTransform()->LocalScale().x >= button->InitialScale().x * 0.99f;
}

void DiamondDetectorScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || game->IsFinished() || game->IsDeactivated() || _done) return;
    auto* level = game->_levelController.Get();
    auto* control = game->_controller.Get();
    if (!level || !control || !game->MiniGameCamera()) return;
    auto& meter = level->_diamondDetector->DetectMeter;
    // Counts steps within the current phase. Transitions and failed waits reset it, so the
    // thresholds below measure unbroken waiting.
    ++_frames;
    switch (_phase) {
    case Phase::Look:
        // The same index means this object was already scanned, so it must not be dragged over
        // again; either the level moves on or the button is tapped once more.
        if (level->Index() == _scanned) {
            // The tap was lost (a bubble drifted over the button before the
            // finger lifted): the button still waits, so it is tapped again.
            if (!ChoiceWaits()) {
                _frames = 0;
            } else if (_frames > FramesBeforeRetap) {
                _phase = Phase::Choose;
                _frames = 0;
            }
            return;
        }
        if (!ObjectSettled()) {
            _frames = 0;
            return;
        }
        if (_frames < FramesBeforePress) return;
        Touch(int(TouchPhase::Began), BackgroundPoint());
        // Set by hand after each Began, because Touch does not track it and Release does nothing
        // without it.
        _touching = true;
        _phase = Phase::Drag;
        _frames = 0;
        return;
    case Phase::Drag: {
        // Onto the object: the detector head's way there, in pixels of drag.
        Vector3 object = level->CurrentObject()->GetTransform()->Position();
        Vector3 target = control->_targetPosWithoutLerp->Position();
        // World units per pixel of drag, so dividing a distance by it gives pixels: 0.3 units at a
        // step of 0.01 is a 30 pixel move. The variant's second axis is y, the plain game's is z.
        float step = control->_stepSize;
        Vector2 move = Variant() ? Vector2((object.x - target.x) / step, (object.y - target.y) / step)
                                 : Vector2((object.x - target.x) / step, (object.z - target.z) / step);
        // A drag that does not move still tells the finger is on the way.
        if (std::abs(move.x) < 1 && std::abs(move.y) < 1) move = Vector2(0, 0.5f);
        Touch(int(TouchPhase::Moved), _finger + move);
        _phase = Phase::Hold;
        _frames = 0;
        return;
    }
    case Phase::Hold:
        if (!meter.ReachedMax) {
            // Nothing lit after a while: lift and try again.
            if (_frames > 240) {
                // The scanned index is left unchanged on this path, so Look treats the object as
                // new and presses again.
                Release();
                _phase = Phase::Look;
                _frames = 0;
            }
            return;
        }
        Release();
        // Recorded before the tap, so that Look can tell afterwards whether the level has moved
        // on.
        _scanned = level->Index();
        _phase = Phase::Choose;
        _frames = 0;
        return;
    case Phase::Choose: {
        if (!ChoiceWaits()) {
            _frames = 0;
            return;
        }
        if (_frames < FramesBeforePress) return;
        auto* button = Choice();
        // The one tap per object must reach the button: wait while something floats over it.
        Vector2 at = ScreenOf(button->GetTransform()->Position());
        // The frame count is kept while the button is covered, so the tap goes out on the first
        // step that finds it clear.
        if (!PressReaches(at, button->GetGameObject())) return;
        Touch(int(TouchPhase::Began), at);
        _touching = true;
        _phase = Phase::Tapping;
        _frames = 0;
        return;
    }
    case Phase::Tapping:
        if (_frames < FramesHeld) return;
        Release();
        // A losing variant run stops after one tap. Other runs return to Look, which also catches
        // a tap that did not register.
        _phase = Variant() && !_win ? Phase::Wait : Phase::Look;
        _frames = 0;
        return;
    case Phase::Wait:
        // Makes later steps return at the top, so no more touches are sent.
        _done = true;
        return;
    }
}

} // namespace heist::content::diamonddetector
