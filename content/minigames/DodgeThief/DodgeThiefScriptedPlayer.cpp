/*
 * Drives a level by injected touches, one Step at a time. The constructor finds the plan from the
 * level's object name, and Step then works as a small state machine: tap until the thief moves,
 * count an obstacle each time control is handed over, and drag the limbs one after another. A step
 * injects at most one touch event, so a press, its moves and its end fall on separate steps. The
 * tap and the drags share one finger position, and Release ends whichever touch is still down.
 */
#include "content/minigames/DodgeThief/DodgeThiefScriptedPlayer.h"

#include "content/minigames/DodgeThief/DodgeThiefTemplates.h"
#include "content/minigames/shared/PressTarget.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "minigames/DodgeThief/DodgeThiefBodyPartBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefCameraBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLevelManager.h"
#include "minigames/DodgeThief/DodgeThiefMinigameManager.h"
#include "minigames/DodgeThief/DodgeThiefTapInputListener.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

#include <string>

namespace heist::content::dodgethief {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

int DodgeThiefScriptedPlayer::LevelIndexOf(DT::DodgeThiefMinigameManager& game) {
    auto* level = game.CurrentLevel();
    if (!level) return -1;
    const std::string& name = level->GetGameObject()->Name;
    // The number after the prefix counts from 1, so "Run2" gives index 1. A name without a number
    // makes stoi throw, which ends as -1.
    for (const char* prefix : {"Run", "Slide"}) {
        std::string p(prefix);
        if (name.rfind(p, 0) != 0) continue;
        try {
            return std::stoi(name.substr(p.size())) - 1;
        } catch (...) {
            return -1;
        }
    }
    return -1;
}

DodgeThiefScriptedPlayer::DodgeThiefScriptedPlayer(DT::DodgeThiefMinigameManager& game, bool win)
    : _game(&game), _win(win) {
    auto* level = game.CurrentLevel();
    int index = LevelIndexOf(game);
    if (!level || index < 0) return;
    const auto& plans = Levels(level->LevelType);
    if (size_t(index) < plans.size()) _plan = &plans[size_t(index)];
}

DodgeThiefScriptedPlayer::~DodgeThiefScriptedPlayer() {
    Release();
}

void DodgeThiefScriptedPlayer::Release() {
    // The flags make a second call harmless, which matters because the destructor calls this as
    // well.
    if (_tapDown) Input::InjectTouch(TapFinger, TouchPhase::Ended, _finger);
    if (_dragging) Input::InjectTouch(_limb, TouchPhase::Ended, _finger);
    _tapDown = _dragging = false;
}

DT::ThiefBodyController* DodgeThiefScriptedPlayer::Thief() const {
    auto* game = _game.Get();
    auto* level = game ? game->CurrentLevel() : nullptr;
    return level ? level->Thief() : nullptr;
}

std::optional<Vector2> DodgeThiefScriptedPlayer::FreeTapPoint() const {
    auto* level = _game->CurrentLevel();
    auto* listener = level ? level->_tapInputListener.Get() : nullptr;
    if (!listener) return std::nullopt;
    float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // Down the middle of the screen, from its centre outwards.
    for (float share : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
        Vector2 at(w * 0.5f, h * share);
        // The press must reach the tap area itself; a point covered by something else is passed
        // over for the next share.
        if (PressReaches(at, listener->GetGameObject())) return at;
    }
    return std::nullopt;
}

Vector2 DodgeThiefScriptedPlayer::HandleOnScreen(DT::DodgeThiefBodyPartBehaviour& limb) const {
    auto* camera = _game->MiniGameCamera();
    auto* handle = limb.ConrolPoint.Get();
    if (!camera || !handle) return {};
    Vector3 p = camera->WorldToScreenPoint(handle->GetTransform()->Position());
    return {p.x, p.y};
}

void DodgeThiefScriptedPlayer::Step() {
    auto* game = _game.Get();
    auto* thief = Thief();
    if (!game || !thief || !_plan || game->IsFinished()) return;
    // The tap is lifted on the step after it began. This comes before the drags because the first
    // limb's touch uses the same id, 0, as the tap.
    if (_tapDown) {
        Input::InjectTouch(TapFinger, TouchPhase::Ended, _finger);
        _tapDown = false;
        return;
    }
    if (!_started) {
        // The tap took once the thief moves; a press something else took is made again.
        if (thief->CurrentSpeed() > 0.0f) {
            _started = true;
        } else {
            auto* prompt = thief->TapText.Get();
            bool shown = prompt && prompt->GetGameObject()->ActiveInHierarchy();
            // The count starts again whenever the prompt is hidden, so the tap falls on the
            // twelfth step in a row that shows it. If no free point is found, the count stays and
            // the next step tries again at once.
            _promptFrames = shown ? _promptFrames + 1 : 0;
            if (_promptFrames < FramesBeforeTap) return;
            auto at = FreeTapPoint();
            if (!at) return;
            _finger = *at;
            Input::InjectTouch(TapFinger, TouchPhase::Began, _finger);
            _tapDown = true;
            _promptFrames = 0;
            return;
        }
    }
    bool controlling = thief->IsControlling();
    // Only the change from no control to control counts an obstacle, so _obstacle runs from 1 and
    // its plan index is one less.
    if (controlling && !_wasControlling) {
        ++_obstacle;
        _limb = 0;
        _waitFrames = 0;
    }
    _wasControlling = controlling;
    if (!_win || !controlling || _obstacle - 1 == _skip) return;
    StepDrags(*thief);
}

void DodgeThiefScriptedPlayer::StepDrags(DT::ThiefBodyController& thief) {
    if (_obstacle < 1 || size_t(_obstacle) > _plan->Obstacles.size()) return;
    const ObstaclePlan& obstacle = _plan->Obstacles[size_t(_obstacle - 1)];
    const auto& limbs = thief.BodyParts();
    // A missing limb is passed over within the same step; every other path through the loop
    // returns.
    while (_limb < LimbCount) {
        auto* limb = size_t(_limb) < limbs.size() ? limbs[size_t(_limb)].Get() : nullptr;
        auto* target = limb ? limb->_target.Get() : nullptr;
        if (!limb || !target) {
            ++_limb;
            continue;
        }
        Vector2 want = obstacle.Solution[size_t(_limb)];
        Vector3 at = target->LocalPosition();
        Vector2 gap(want.x - at.x, want.y - at.y);
        if (!_dragging) {
            // Every limb safe locks them all: there is nothing left to drag.
            if (!limb->Enabled) return;
            if (++_waitFrames < FramesBeforeGrab) return;
            _finger = HandleOnScreen(*limb);
            Input::InjectTouch(_limb, TouchPhase::Began, _finger);
            _dragging = true;
            _dragFrames = 0;
            return;
        }
        // The drag also ends after 240 moves or when the limb is disabled, so a target that cannot
        // reach its place does not hold up the remaining limbs.
        if (gap.Magnitude() < CloseEnough || ++_dragFrames > MaxDragFrames || !limb->Enabled) {
            Input::InjectTouch(_limb, TouchPhase::Ended, _finger);
            _dragging = false;
            _waitFrames = 0;
            ++_limb;
            return;
        }
        Vector2 pixels = gap / DT::DodgeThiefBodyPartBehaviour::UnitsPerPixel;
        // The cap keeps the finger at a believable speed: a gap worth 60 pixels goes as 24, 24 and
        // 12 if the target follows each move. The gap is measured anew each step, so errors do not
        // add up.
        if (pixels.Magnitude() > MaxPixelsPerFrame) pixels = pixels.Normalized() * MaxPixelsPerFrame;
        _finger = _finger + pixels;
        Input::InjectTouch(_limb, TouchPhase::Moved, _finger);
        return;
    }
}

} // namespace heist::content::dodgethief
