/*
 * Drives the scoop by injecting one finger's touches, a step at a time. Each step checks that the
 * game runs and the scoop is enabled, presses once, then moves the finger by the pixels that bring
 * the scoop's target nearer the current leg's goal. The legs cycle from lane start to bin and
 * back, and the lane count grows after each return.
 */
#include "content/minigames/LitterBox/LitterBoxScriptedPlayer.h"

#include "content/minigames/LitterBox/LitterBoxTemplates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "minigames/LitterBox/LitterBoxMinigameManager.h"
#include "minigames/LitterBox/PoopScoopController.h"

#include <cmath>

namespace heist::content::litterbox {

using engine::Input;
using engine::Mathf;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {
// A leg that cannot finish (the target held at its box's edge) ends after this long.
constexpr int LegFrameLimit = 60 * 6;
} // namespace

void LitterBoxScriptedPlayer::Release() {
    // Makes a second release harmless, which matters because both the destructor and each step
    // after the game's end call it.
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

bool LitterBoxScriptedPlayer::Done() const {
    auto* game = _game.Get();
    return !game || game->IsGameFinished();
}

Vector3 LitterBoxScriptedPlayer::TargetPosition() const {
    auto* game = _game.Get();
    auto* scoop = game ? game->_controller.Get() : nullptr;
    auto* target = scoop ? scoop->_targetPosWithoutLerp.Get() : nullptr;
    return target ? target->Position() : Vector3::Zero();
}

// Spreads the lanes evenly across the scoop's depth: lanes 0 to 4 give t = 0, 0.25, 0.5, 0.75 and
// 1, so lane 2 runs along z = 0 and lane 5 wraps to lane 0. LaneCount must stay above 1 or this
// divides by zero.
float LitterBoxScriptedPlayer::LaneZ() const {
    float t = float(_lane % LaneCount) / float(LaneCount - 1);
    return -ScoopHalfDepth + 2.0f * ScoopHalfDepth * t;
}

bool LitterBoxScriptedPlayer::Toward(const Vector3& goal, float pixels) {
    // Used unchecked: Step has already tested both the game and its controller.
    auto* scoop = _game->_controller.Get();
    float step = scoop->_stepSize > 0 ? scoop->_stepSize : 0.01f;
    Vector3 clamped(Mathf::Clamp(goal.x, scoop->_xMin, scoop->_xMax), 0,
                    Mathf::Clamp(goal.z, scoop->_yMin, scoop->_yMax));
    Vector3 p = TargetPosition();
    // Distance over step size gives pixels: 0.2 units at 0.01 a pixel is 20, which the cap then
    // shortens.
    Vector2 want((clamped.x - p.x) / step, (clamped.z - p.z) / step);
    bool there = want.Magnitude() < 0.5f;
    if (want.Magnitude() > pixels) want = want.Normalized() * pixels;
    // Whole pixels, as a finger moves.
    Vector2 move(std::round(want.x), std::round(want.y));
    _finger = _finger + move;
    Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
    return there;
}

void LitterBoxScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || game->IsGameFinished() || game->IsFinished()) {
        Release();
        return;
    }
    auto* scoop = game->_controller.Get();
    if (!scoop || !scoop->Enabled()) return;
    if (!_touching) {
        _finger = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f);
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    bool there = false;
    switch (_leg) {
    case Leg::ToLane:
        there = Toward(Vector3(ScoopMinX, 0, LaneZ()), MovePixels);
        break;
    case Leg::Sweep:
        there = Toward(Vector3(ScoopMaxX, 0, LaneZ()), SweepPixels);
        break;
    case Leg::Back:
        there = Toward(Vector3(ScoopMinX, 0, LaneZ()), MovePixels);
        break;
    }
    // Only frames short of the goal count towards the limit; 360 of them are six seconds at 60
    // frames a second.
    if (!there && ++_legFrames < LegFrameLimit) return;
    _legFrames = 0;
    switch (_leg) {
    case Leg::ToLane:
        _leg = Leg::Sweep;
        break;
    case Leg::Sweep:
        _leg = Leg::Back;
        break;
    case Leg::Back:
        ++_lane;
        _leg = Leg::ToLane;
        break;
    }
}

} // namespace heist::content::litterbox
