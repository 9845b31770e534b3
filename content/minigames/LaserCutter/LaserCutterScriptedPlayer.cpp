/*
 * Plays a level by injecting one touch and steering it. Step() is meant to run once a frame: it
 * waits for the laser, presses, then moves the finger so that the tool closes in on the first
 * unfired activator. Once Over() holds, Step() lifts the finger and Done() becomes true.
 */
#include "content/minigames/LaserCutter/LaserCutterScriptedPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "minigames/LaserCutter/ClipperActivator.h"
#include "minigames/LaserCutter/LaserCutterController.h"
#include "minigames/LaserCutter/LaserCutterMiniGameManager.h"

#include <algorithm>

namespace heist::content::lasercutter {

namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

LaserCutterScriptedPlayer::LaserCutterScriptedPlayer(LC::LaserCutterMiniGameManager& game) : _game(&game) {}

// Lifts the finger, so that destroying the player midway leaves no touch held down.
LaserCutterScriptedPlayer::~LaserCutterScriptedPlayer() {
    Release();
}

void LaserCutterScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

// A missing game or controller also counts as over, so the script ends if the game is destroyed
// under it.
bool LaserCutterScriptedPlayer::Over() const {
    auto* game = _game.Get();
    auto* controller = game ? game->_controller.Get() : nullptr;
    return !controller || game->IsFinished() || controller->_finished;
}

bool LaserCutterScriptedPlayer::Done() const {
    return !_touching && Over();
}

// Searches inactive children too and takes the first that has not fired.
LC::ClipperActivator* LaserCutterScriptedPlayer::NextTarget() const {
    auto* level = LC::LaserCutterController::CurrentLevel();
    if (!level) return nullptr;
    for (auto* activator : level->GetGameObject()->GetComponentsInChildren<LC::ClipperActivator>(true))
        if (!activator->Fired()) return activator;
    return nullptr;
}

void LaserCutterScriptedPlayer::Step() {
    if (Over()) {
        Release();
        return;
    }
    auto* level = LC::LaserCutterController::CurrentLevel();
    auto* laser = level ? level->_laser.Get() : nullptr;
    auto* model = laser ? laser->_laserModelParent.Get() : nullptr;
    auto* clipper = level ? level->_clipperController.Get() : nullptr;
    auto* holder = clipper ? clipper->_clipperParent.Get() : nullptr;
    auto* camera = _game->MiniGameCamera();
    // The laser comes up after the intro; a player waits for it.
    if (!model || !model->GetGameObject()->ActiveInHierarchy() || !holder || !camera) {
        // Starting again from zero means the frames before the press must be ready ones in a row.
        _readyFrames = 0;
        return;
    }
    if (!_touching) {
        if (++_readyFrames < FramesBeforeTouch) return;
        Vector3 s = camera->WorldToScreenPoint(holder->Position());
        _finger = Vector2(s.x, s.y);
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    LC::ClipperActivator* target = NextTarget();
    if (!target) return;
    Vector3 gap = target->GetTransform()->Position() - holder->Position();
    // World units the tool is taken to move per pixel of drag. With a speed of 0.24 and a frame of
    // 1/60 s that is 0.004, so a gap of 1 unit asks for 250 pixels and is cut to 14. The floor on
    // the frame time avoids dividing by zero.
    float perPixel = clipper->_moveSpeed * std::max(engine::Time::DeltaTime(), 1e-4f);
    if (perPixel <= 0.0f) return;
    Vector2 pixels(gap.x / perPixel, gap.y / perPixel);
    if (pixels.Magnitude() > MaxPixelsPerFrame) pixels = pixels.Normalized() * MaxPixelsPerFrame;
    // Moves under a tenth of a pixel are not sent; the finger stays down.
    if (pixels.SqrMagnitude() < 0.01f) return;
    _finger = _finger + pixels;
    Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
}

} // namespace heist::content::lasercutter
