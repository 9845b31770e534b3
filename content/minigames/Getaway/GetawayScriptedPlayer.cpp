/*
 * Steers the thief's car by injected touches, following a list of lane changes. Each Step first
 * makes sure the script is known, then waits for the chase, puts the finger down, and from the
 * next call on drags towards the target lane. _next, _targetLane and _settled carry the progress
 * between calls, and Done() reads them.
 */
#include "content/minigames/Getaway/GetawayScriptedPlayer.h"

#include "content/minigames/Getaway/GetawayLevelTag.h"
#include "content/minigames/Getaway/GetawayTemplates.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "minigames/Getaway/GetawayController.h"
#include "minigames/Getaway/GetawayLevel.h"
#include "minigames/Getaway/GetawayMiniGameManager.h"
#include "minigames/Getaway/PlayerController.h"

#include <cmath>

namespace heist::content::getaway {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

namespace {
// Close enough to the lane's centre to stop dragging.
constexpr float InLane = 0.02f;
} // namespace

GetawayScriptedPlayer::GetawayScriptedPlayer(GW::GetawayMiniGameManager& game, bool win)
    : _game(&game), _win(win) {
    // May fail when no level is up yet; Step keeps trying.
    Resolve();
}

GetawayScriptedPlayer::~GetawayScriptedPlayer() {
    Release();
}

GW::GetawayController* GetawayScriptedPlayer::Controller() const {
    auto* game = _game.Get();
    return game ? game->Controller() : nullptr;
}

bool GetawayScriptedPlayer::Resolve() {
    if (_resolved) return true;
    auto* controller = Controller();
    auto* level = controller ? controller->CurrentLevel() : nullptr;
    auto* tag = level ? level->GetComponent<GetawayLevelTag>() : nullptr;
    const auto& roads = Roads();
    // The tag's index is checked against the loaded roads before it is used, and _resolved stays
    // false so a later call can succeed.
    if (!tag || tag->RoadIndex < 0 || size_t(tag->RoadIndex) >= roads.size()) return false;
    const RoadPlan& road = roads[size_t(tag->RoadIndex)];
    _script = _win ? road.Solution : road.Losing;
    _resolved = true;
    return true;
}

void GetawayScriptedPlayer::Release() {
    if (!_touching) return;
    // Lifts the finger where it last was, so ending the touch adds no extra movement.
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

void GetawayScriptedPlayer::Step() {
    if (!Resolve()) return;
    auto* game = _game.Get();
    auto* controller = Controller();
    auto* car = controller ? controller->Player() : nullptr;
    if (!game || !car || game->IsFinished() ||
        controller->DecidedOutcome() != GW::GetawayController::Outcome::None) {
        Release();
        return;
    }
    if (!controller->ChaseRunning()) return;
    if (!_touching) {
        // Low on the screen, below the car, where a thumb rests.
        _finger = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.3f);
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        // The press gets a call of its own; dragging starts with the next Step.
        return;
    }
    float driven = car->_forwardMovementTransform->Position().z;
    // A slow frame may pass several changes at once. They are all consumed and the last one's lane
    // becomes the target.
    while (_next < _script.size() && driven >= _script[_next].At) {
        _targetLane = _script[_next].Lane;
        _settled = false;
        ++_next;
    }
    float x = car->_sideMovementTransform->LocalPosition().x;
    float gap = LaneX(_targetLane) - x;
    if (std::fabs(gap) <= InLane) {
        _settled = true;
        return;
    }
    float dt = engine::Time::DeltaTime();
    // How far the car is taken to move for one pixel of drag. At 0.02 seconds and a gain of 0.5
    // that is 0.01 units, so a gap of 2.6 asks for 260 pixels and is clamped to 30 this frame.
    float perPixel = dt * car->_directionSpeed;
    // A stopped clock would otherwise lead to a division by zero.
    if (perPixel <= 0.0f) return;
    float pixels = engine::Mathf::Clamp(gap / perPixel, -MaxPixelsPerFrame, MaxPixelsPerFrame);
    // Small remainders still move the finger by half a pixel, in the direction of the gap.
    if (std::fabs(pixels) < 0.5f) pixels = pixels < 0 ? -0.5f : 0.5f;
    _finger = _finger + Vector2(pixels, 0.0f);
    Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
}

} // namespace heist::content::getaway
