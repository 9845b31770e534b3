/*
 * Plays the game by injecting touches into the input, one Step at a time. Each Step asks Goal for
 * a world point, measures how far the aim still is from it, converts that to pixels of finger
 * travel and then presses, drags or lifts. The distance is measured afresh from the aim's real
 * position, so errors of earlier steps are corrected rather than added up. _flicks counts the
 * lifts made at the goal, and it is what switches a losing player from missing to hitting.
 */
#include "content/minigames/MatchAndFlick/MatchAndFlickScriptedPlayer.h"

#include "content/minigames/shared/PressTarget.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "minigames/MatchAndFlick/MatchAndFlickController.h"
#include "minigames/MatchAndFlick/MatchAndFlickMinigameManager.h"
#include "minigames/MatchAndFlick/PlayerController.h"
#include "minigames/MatchAndFlick/TargetTrigger.h"

#include <algorithm>
#include <limits>

namespace heist::content::matchandflick {

using engine::Vector2;
using engine::Vector3;

MatchAndFlickScriptedPlayer::MatchAndFlickScriptedPlayer(MF::MatchAndFlickMinigameManager& game,
                                                         Script script)
    : _game(&game), _script(script) {}

// A finger left down would outlive this object in the input, so it is lifted here.
MatchAndFlickScriptedPlayer::~MatchAndFlickScriptedPlayer() {
    Release();
}

bool MatchAndFlickScriptedPlayer::Done() const {
    auto* game = _game.Get();
    auto* controller = game ? game->Controller() : nullptr;
    return !controller || controller->IsOver();
}

bool MatchAndFlickScriptedPlayer::Ready() const {
    auto* game = _game.Get();
    auto* controller = game ? game->Controller() : nullptr;
    auto* player = controller ? controller->Player() : nullptr;
    return player && !controller->IsOver() && player->ControlStarted() && player->AllowControl() &&
           !player->Flying() && player->_lookTarget.Get();
}

// Takes the corner whose nearest barrel is farthest. In the shipped layout the upper left wins
// with its nearest barrel 2.5 away, against 1.7 for the upper right and 0.28 for the lower two.
// Ties keep the corner tried first. Call it after Ready has held, as the pointers are followed
// unchecked.
Vector3 MatchAndFlickScriptedPlayer::EmptiestCorner() const {
    auto* player = _game->Controller()->Player();
    auto box = player->Box();
    float z = player->_lookTarget->Position().z;
    auto barrels = _game->GetGameObject()->GetComponentsInChildren<MF::TargetTrigger>();
    Vector3 best;
    float bestGap = -1;
    for (float x : {box.XMin, box.XMax})
        for (float y : {box.YMax, box.YMin}) {
            float gap = std::numeric_limits<float>::max();
            for (auto* barrel : barrels) {
                Vector3 at = barrel->GetTransform()->Position();
                gap = std::min(gap, Vector2(at.x - x, at.y - y).Magnitude());
            }
            if (gap > bestGap) {
                bestGap = gap;
                best = Vector3(x, y, z);
            }
        }
    return best;
}

std::optional<Vector3> MatchAndFlickScriptedPlayer::Goal() const {
    if (!Ready()) return std::nullopt;
    if (_script == Lose && _flicks < LosingMisses) return EmptiestCorner();
    for (auto* barrel : _game->GetGameObject()->GetComponentsInChildren<MF::TargetTrigger>())
        if (!barrel->Activated()) return barrel->GetTransform()->Position();
    return EmptiestCorner();
}

void MatchAndFlickScriptedPlayer::Release() {
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

void MatchAndFlickScriptedPlayer::Step() {
    auto goal = Goal();
    if (!goal) {
        Release();
        return;
    }
    auto* player = _game->Controller()->Player();
    Vector3 at = player->_lookTarget->Position();
    Vector2 left(goal->x - at.x, goal->y - at.y);
    float height = float(std::max(engine::Screen::Height(), 1));
    float width = float(std::max(engine::Screen::Width(), 1));
    // World units the aim moves for one pixel of finger this frame.
    float perPixel = player->_smoothSpeed * engine::Time::DeltaTime();
    // With no frame time, as in a pause, the division below has no answer; a finger already down
    // stays down.
    if (perPixel <= 0) return;
    Vector2 pixels = left / perPixel;
    if (!_touching) {
        // Down where the whole drag stays on screen.
        Vector2 start = Vector2(width, height) * 0.5f - pixels * 0.5f;
        // Half the drag lies on either side of the screen's centre; the clamp keeps the press off
        // the outer 5 percent.
        start = Vector2(std::clamp(start.x, width * 0.05f, width * 0.95f),
                        std::clamp(start.y, height * 0.05f, height * 0.95f));
        // A bubble floating there would take the press and the drag with it: wait for it to pass.
        auto* input = _game->Controller()->_inputHandler.Get();
        if (!input || !PressReaches(start, input->GetGameObject())) return;
        _finger = start;
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        _unheldFrames = 0;
        _lastAim = at;
        return;
    }
    // The aim has not followed the finger for a while: the press went elsewhere. Lift and press again.
    if (at == _lastAim) {
        // Lifts on the 31st still frame in a row, without counting a flick.
        if (++_unheldFrames > UnheardFrames) {
            Release();
            return;
        }
    } else {
        _unheldFrames = 0;
        _lastAim = at;
    }
    float maxStep = MaxStepShare * height;
    if (left.Magnitude() < Tolerance) {
        // Lifting repeats the last drag step; a finger that has not moved adds nothing.
        ++_flicks;
        Release();
        return;
    }
    // A screen 1000 high allows 30 pixels a frame. With 50 left the finger moves 25 and the lift
    // adds the other 25; with 100 left it moves 30 and the drag goes on.
    if (pixels.Magnitude() <= 2 * maxStep) {
        // The release repeats this step, landing the aim on the goal.
        _finger += pixels * 0.5f;
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
        ++_flicks;
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
        _touching = false;
        return;
    }
    _finger += pixels.Normalized() * maxStep;
    engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
}

} // namespace heist::content::matchandflick
