/*
 * Plays the phone as a queue of small actions, of which `Step` runs at most one per call. When the
 * queue drains, `Step` moves through its stages: wait for a page to be ready, plan the touches for
 * it, then go on once they have been played. The plan methods only queue work through `Press`,
 * `MoveTo`, `Wait` and `Lift`; nothing touches the screen until a later `Step`. `Done` therefore
 * means that the touches were sent, not that the game accepted them.
 */
#include "content/minigames/PhonePassword/PhonePasswordScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "minigames/PhonePassword/CircleIdentifier.h"
#include "minigames/PhonePassword/LockLineManager.h"
#include "minigames/PhonePassword/LockPasswordManager.h"
#include "minigames/PhonePassword/NumberIdentifier.h"
#include "minigames/PhonePassword/PhonePasswordMinigameManager.h"

#include <memory>

namespace heist::content::phonepassword {

using engine::Vector2;

PhonePasswordScriptedPlayer::PhonePasswordScriptedPlayer(PP::PhonePasswordMinigameManager& game,
                                                         bool backward)
    : _game(&game), _backward(backward) {}

PhonePasswordScriptedPlayer::~PhonePasswordScriptedPlayer() {
    Release();
}

// Ends the touch only if one is down, so `Lift`, the destructor and an outside caller can each
// call it without sending a second end.
void PhonePasswordScriptedPlayer::Release() {
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

// Looks the place up afresh on each call, so a circle that moves is still hit. A missing game,
// camera or circle, or an id out of range, gives (0, 0).
Vector2 PhonePasswordScriptedPlayer::ScreenOfCircle(int id) const {
    auto* game = _game.Get();
    auto* line = game ? game->_lockLineManager.Get() : nullptr;
    if (!line || id < 0 || id >= int(line->CircleIdentifiers.size()) || !game->MiniGameCamera()) return {};
    auto* circle = line->CircleIdentifiers[size_t(id)].Get();
    if (!circle) return {};
    engine::Vector3 s = game->MiniGameCamera()->WorldToScreenPoint(circle->GetTransform()->Position());
    return {s.x, s.y};
}

Vector2 PhonePasswordScriptedPlayer::ScreenOfButton(int digit) const {
    auto* game = _game.Get();
    auto* pin = game ? game->_lockPasswordManager.Get() : nullptr;
    if (!pin || digit < 1 || digit > int(pin->NumberIdentifiers.size()) || !game->MiniGameCamera()) return {};
    // Keys are stored from index 0 while digits begin at 1, so digit 7 is entry 6.
    auto* button = pin->NumberIdentifiers[size_t(digit - 1)].Get();
    if (!button) return {};
    engine::Vector3 s = game->MiniGameCamera()->WorldToScreenPoint(button->GetTransform()->Position());
    return {s.x, s.y};
}

void PhonePasswordScriptedPlayer::Wait(int frames) {
    // The count lives behind a shared pointer because a `std::function` may be copied and its
    // lambda is const. `Wait(2)` finishes on its second run; zero or less still takes one run.
    auto left = std::make_shared<int>(frames);
    _actions.push_back({[left] { return --*left <= 0; }});
}

void PhonePasswordScriptedPlayer::Press(std::function<Vector2()> at) {
    _actions.push_back({[this, at] {
        _finger = at();
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        return true;
    }});
}

void PhonePasswordScriptedPlayer::MoveTo(std::function<Vector2()> at) {
    // The target is read again on each run. A gap of 20 pixels takes three runs: 9, 9, then a snap
    // over the last 2, so the finger ends exactly on the target.
    _actions.push_back({[this, at] {
        Vector2 target = at();
        Vector2 gap = target - _finger;
        bool arrived = gap.Magnitude() <= PixelsPerFrame;
        _finger = arrived ? target : _finger + gap.Normalized() * PixelsPerFrame;
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
        return arrived;
    }});
}

void PhonePasswordScriptedPlayer::Lift() {
    _actions.push_back({[this] {
        Release();
        return true;
    }});
}

// Takes ten steps: one to press, two held, one to lift and six of rest before the next tap.
void PhonePasswordScriptedPlayer::Tap(int digit) {
    Press([this, digit] { return ScreenOfButton(digit); });
    Wait(2);
    Lift();
    Wait(6);
}

void PhonePasswordScriptedPlayer::PlanPattern() {
    auto* line = _game->_lockLineManager.Get();
    std::vector<int> pattern = line->SolutionSequence;
    if (_backward) pattern.assign(line->SolutionSequence.rbegin(), line->SolutionSequence.rend());
    // A wrong try first: one circle that begins neither way round, then a lift.
    int wrong = 0;
    // Skips both ends of the pattern. For 6, 3, 0, 4, 2, 5, 8 it stays at 0; for a pattern from 0
    // to 1 it stops at 2.
    while (wrong < PP::LockLineManager::GridSize && !pattern.empty() &&
           (wrong == pattern.front() || wrong == pattern.back()))
        ++wrong;
    Press([this, wrong] { return ScreenOfCircle(wrong); });
    // The offset is about 8.5 pixels long, under `PixelsPerFrame`, so this is a single small move
    // near the circle.
    MoveTo([this, wrong] { return ScreenOfCircle(wrong) + Vector2(6, 6); });
    Wait(4);
    Lift();
    Wait(20);
    if (pattern.empty()) return;
    Press([this, first = pattern.front()] { return ScreenOfCircle(first); });
    for (size_t i = 1; i < pattern.size(); ++i)
        MoveTo([this, id = pattern[i]] { return ScreenOfCircle(id); });
    Wait(3);
    Lift();
}

void PhonePasswordScriptedPlayer::PlanPin() {
    std::string pin = _game->_lockPasswordManager->_solution;
    if (pin.empty()) return;
    std::string wrong = pin;
    // Steps the last digit up by one and wraps 9 to 1, so it always differs and stays on the pad:
    // 3719 becomes 3711.
    wrong.back() = char('1' + (wrong.back() - '0') % 9);
    for (char c : wrong)
        Tap(c - '0');
    Wait(20);
    for (char c : pin)
        Tap(c - '0');
}

void PhonePasswordScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || _stage == Stage::Done) return;
    if (!_actions.empty()) {
        if (_actions.front().Run()) _actions.pop_front();
        // When the last action has just finished, control falls through to the switch in the same
        // call.
        if (!_actions.empty()) return;
    }
    auto* line = game->_lockLineManager.Get();
    auto* pin = game->_lockPasswordManager.Get();
    auto* phone = game->_phone.Get();
    switch (_stage) {
    case Stage::WaitPattern:
        // Any frame that is not ready restarts the count, so `FramesBeforeTouch` means ready
        // frames in a row. The null checks here also cover `PlanPattern`, which does not repeat
        // them.
        if (!line || !phone || !phone->ActiveInHierarchy() || !line->HasStarted()) {
            _readyFrames = 0;
            return;
        }
        if (++_readyFrames < FramesBeforeTouch) return;
        _readyFrames = 0;
        PlanPattern();
        _stage = Stage::Pattern;
        return;
    // Reached only with an empty queue, which means the planned strokes have been played.
    case Stage::Pattern:
        _stage = Stage::WaitPin;
        return;
    case Stage::WaitPin:
        if (!pin || !pin->GetGameObject()->ActiveInHierarchy()) {
            _readyFrames = 0;
            return;
        }
        if (++_readyFrames < FramesBeforeTouch) return;
        PlanPin();
        _stage = Stage::Pin;
        return;
    case Stage::Pin:
        _stage = Stage::Done;
        return;
    case Stage::Done:
        return;
    }
}

} // namespace heist::content::phonepassword
