/*
 * Each Step turns the difference between where the thief's target stands and where the script
 * wants it into one injected touch event. Street() finds the plan behind the running level through
 * its tag, so a street built without a tag cannot be played. A touch goes through Began, a run of
 * Moved and one Ended, with _touching recording whether the finger is down. Release is harmless to
 * repeat, and the destructor calls it so that no injected finger outlives the player.
 */
#include "content/minigames/ThiefRunner/ThiefRunnerScriptedPlayer.h"

#include "content/minigames/ThiefRunner/ThiefRunnerLevelTag.h"
#include "content/minigames/ThiefRunner/ThiefRunnerTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_Level.h"
#include "minigames/ThiefRunner/ThiefRunner_Manager.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

#include <cmath>

namespace heist::content::thiefrunner {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

ThiefRunnerScriptedPlayer::ThiefRunnerScriptedPlayer(ThiefRunner_Manager& game, bool win)
    : _game(&game), _win(win) {}

ThiefRunnerScriptedPlayer::~ThiefRunnerScriptedPlayer() {
    Release();
}

const StreetPlan* ThiefRunnerScriptedPlayer::Street() const {
    auto* game = _game.Get();
    auto* gameplay = game ? game->Gameplay() : nullptr;
    auto* level = gameplay ? gameplay->CurrentLevel() : nullptr;
    auto* tag = level ? level->GetComponent<ThiefRunnerLevelTag>() : nullptr;
    const auto& streets = Streets();
    if (!tag || tag->StreetIndex < 0 || size_t(tag->StreetIndex) >= streets.size()) return nullptr;
    return &streets[size_t(tag->StreetIndex)];
}

void ThiefRunnerScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

void ThiefRunnerScriptedPlayer::Step() {
    auto* game = _game.Get();
    auto* gameplay = game ? game->Gameplay() : nullptr;
    auto* movement = gameplay ? gameplay->Movement() : nullptr;
    const StreetPlan* street = Street();
    // Finding a movement implies a gameplay, so the earlier tests must stay ahead of IsDecided().
    if (!game || !movement || !street || game->IsFinished() || gameplay->IsDecided()) {
        _done = gameplay && gameplay->IsDecided();
        Release();
        return;
    }
    if (!_touching) {
        // A tap before the intro is over would be lost: wait for it.
        if (!gameplay->IsWaitingForTap()) return;
        _finger = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.25f);
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    float run = movement->_forwardObject ? movement->_forwardObject->Position().z : 0.0f;
    int lane = _win ? SolutionLaneAt(*street, run) : street->Officers[size_t(street->Losing)].Lane;
    float gap = LaneX(lane) - movement->TargetX();
    if (std::fabs(gap) < 0.02f) return;
    // This inverts the drag scaling: at sensitivity 0.06 and 1080 pixels wide, one pixel is worth
    // 6 / 1080 = 0.0056 units. A gap of 2 then needs 360 pixels, or 15 steps at the 24 pixel
    // limit.
    float perPixel = movement->_controllerSensitivity * 100.0f / float(std::max(1, engine::Screen::Width()));
    if (perPixel <= 0.0f) return;
    float pixels = engine::Mathf::Clamp(gap / perPixel, -MaxPixelsPerFrame, MaxPixelsPerFrame);
    _finger = _finger + Vector2(pixels, 0.0f);
    Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
}

} // namespace heist::content::thiefrunner
