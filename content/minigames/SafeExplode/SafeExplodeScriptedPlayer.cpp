/*
 * Plays a level through injected touches. The constructor picks the plan, and each Step waits,
 * presses, drags or lets go. Progress is a distance along the dig path, turned into a world point
 * and then a screen point. The flag _touching tells whether a touch is open, so that each Began
 * gets one Ended.
 */
#include "content/minigames/SafeExplode/SafeExplodeScriptedPlayer.h"

#include "content/minigames/SafeExplode/SafeExplodeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "minigames/SafeExplode/Ball.h"
#include "minigames/SafeExplode/SafeExplodeMinigameManager.h"

#include <algorithm>
#include <string>

namespace heist::content::safeexplode {

namespace SE = MiniGame::SafeExplode_Minigame::SafeExplode_Scripts;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

SafeExplodeScriptedPlayer::SafeExplodeScriptedPlayer(SE::SafeExplodeMinigameManager& game) : _game(&game) {
    auto* level = SE::SafeExplodeController::CurrentLevel();
    if (!level) return;
    // "SafeExplodeLevel<n>" (an instance may carry a suffix).
    const std::string& name = level->GetGameObject()->Name;
    const std::string prefix = "SafeExplodeLevel";
    // Without a level or a matching name _plan stays null, which Over counts as finished, so Step
    // never touches the screen.
    if (name.rfind(prefix, 0) != 0) return;
    // atoi stops at the first character that is no digit, so a suffix does no harm:
    // "SafeExplodeLevel2(Clone)" gives 2 and picks index 1.
    int n = std::atoi(name.c_str() + prefix.size());
    if (n >= 1 && size_t(n) <= Levels().size()) _plan = &Levels()[size_t(n - 1)];
}

SafeExplodeScriptedPlayer::~SafeExplodeScriptedPlayer() {
    Release();
}

void SafeExplodeScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

// Step relies on this check: when it returns false, the game, its controller and the plan are all
// there.
bool SafeExplodeScriptedPlayer::Over() const {
    auto* game = _game.Get();
    auto* controller = game ? game->_controller.Get() : nullptr;
    return !controller || game->IsFinished() || controller->_finished || !_plan || _ended;
}

bool SafeExplodeScriptedPlayer::Done() const {
    return !_touching && Over();
}

float SafeExplodeScriptedPlayer::PathLength() const {
    float length = 0.0f;
    for (size_t i = 1; i < _plan->Dig.size(); ++i)
        length += Vector2::Distance(_plan->Dig[i - 1], _plan->Dig[i]);
    return length;
}

Vector3 SafeExplodeScriptedPlayer::PathPoint(float distance) const {
    Vector3 origin = SlabOrigin(*_plan);
    auto world = [&](const Vector2& p) { return origin + Vector3(p.x, p.y, 0); };
    for (size_t i = 1; i < _plan->Dig.size(); ++i) {
        float leg = Vector2::Distance(_plan->Dig[i - 1], _plan->Dig[i]);
        // With legs of 2 and 3, a distance of 3 uses up the first leg and lands a third of the way
        // along the second. The test for a positive leg avoids dividing by zero where two points
        // coincide.
        if (distance <= leg && leg > 0.0f)
            return Vector3::Lerp(world(_plan->Dig[i - 1]), world(_plan->Dig[i]), distance / leg);
        distance -= leg;
    }
    return world(_plan->Dig.back());
}

// With no collected ball the huge start value comes back, and Step then holds the finger where it
// is.
float SafeExplodeScriptedPlayer::LowestCollectedY() const {
    auto* level = SE::SafeExplodeController::CurrentLevel();
    float lowest = 1e9f;
    if (!level) return lowest;
    for (auto* ball : level->GetGameObject()->GetComponentsInChildren<SE::Ball>(false))
        if (ball->collected) lowest = std::min(lowest, ball->GetTransform()->Position().y);
    return lowest;
}

void SafeExplodeScriptedPlayer::Step() {
    if (Over()) {
        Release();
        return;
    }
    auto* game = _game.Get();
    auto* clipper = game->_controller->_clipperController.Get();
    auto* camera = game->MiniGameCamera();
    if (!clipper || !clipper->IsOn() || !camera) {
        // Starting over here means the ready frames must come in a row; the tenth one presses.
        _readyFrames = 0;
        return;
    }
    if (!_touching) {
        if (++_readyFrames < FramesBeforeTouch) return;
        Vector3 s = camera->WorldToScreenPoint(PathPoint(0.0f));
        _finger = Vector2(s.x, s.y);
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    float length = PathLength();
    // Capped at the path's length, so the last step lands on the end and the test below is met. A
    // frame of 0.02 seconds adds 0.05.
    float next = std::min(length, _travelled + DigSpeed * engine::Time::DeltaTime());
    // The balls must keep up: no digging far ahead of them.
    if (PathPoint(next).y >= LowestCollectedY() - Lead) _travelled = next;
    // Projected anew in each step, even while waiting, so the finger stays on its world point when
    // the camera moves.
    Vector3 s = camera->WorldToScreenPoint(PathPoint(_travelled));
    _finger = Vector2(s.x, s.y);
    Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
    if (_travelled >= length) {
        Release();
        _ended = true;
    }
}

} // namespace heist::content::safeexplode
