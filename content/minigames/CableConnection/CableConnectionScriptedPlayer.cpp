/*
 * Plays the level with one injected finger, at most one touch per Step. Step ends the script once
 * the manager is gone or finished, waits while there is no level, and otherwise chooses the part
 * by whether the level's canvas is active. Both parts send their touches through Touch, which
 * keeps _touching and _at equal to what was last injected, so Release can lift the finger at the
 * point where it last was.
 */
#include "content/minigames/CableConnection/CableConnectionScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "minigames/CableConnection/CableConnectionLevel2.h"
#include "minigames/CableConnection/CableConnectionMinigameManager.h"
#include "minigames/CableConnection/RopeController.h"

#include <cmath>

namespace heist::content::cableconnection {

using ::CableConnection::RopeController;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

CableConnectionScriptedPlayer::CableConnectionScriptedPlayer(
    ::CableConnection::CableConnectionMinigameManager& game)
    : _game(&game) {}

CableConnectionScriptedPlayer::~CableConnectionScriptedPlayer() {
    Release();
}

void CableConnectionScriptedPlayer::Touch(TouchPhase phase, const Vector2& at) {
    _at = at;
    Input::InjectTouch(FingerId, phase, at);
    _touching = phase != TouchPhase::Ended;
}

// A second call injects nothing, because Ended has already cleared _touching; the destructor can
// therefore follow a Release made by Step.
void CableConnectionScriptedPlayer::Release() {
    if (_touching) Touch(TouchPhase::Ended, _at);
    _held = nullptr;
    _partner = nullptr;
}

Vector2 CableConnectionScriptedPlayer::ScreenOf(RopeController* end) const {
    auto* level = _game->CurrentLevel();
    auto* camera = level ? level->Camera.Get() : nullptr;
    if (!camera || !end) return {};
    engine::Vector3 p = camera->WorldToScreenPoint(end->GetTransform()->Position());
    return {p.x, p.y};
}

void CableConnectionScriptedPlayer::Step() {
    auto* game = _game.Get();
    auto* level = game ? game->CurrentLevel() : nullptr;
    if (!game || game->IsFinished()) {
        Release();
        _done = true;
        return;
    }
    if (!level) return; // not built yet
    ++_frame;
    auto* canvas = level->Canvas.Get();
    if (canvas && canvas->GetGameObject()->ActiveInHierarchy())
        FirstPart();
    else
        SecondPart();
}

void CableConnectionScriptedPlayer::FirstPart() {
    Vector2 centre(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f);
    if (auto* box = dynamic_cast<::CableConnection::CableConnectionLevel2*>(_game->CurrentLevel())) {
        // A press made before the box listens (the camera still flying in)
        // does nothing, as the buzz tells: lift and press again.
        if (!_touching)
            Touch(TouchPhase::Began, centre);
        else if (!box->IsVibrating())
            Touch(TouchPhase::Ended, centre);
        return;
    }
    // The circle's radius is a tenth of the screen width and the angle grows by half a radian per
    // step, so the finger moves about a twentieth of the width each time and closes a circle in
    // about 12.6 steps.
    float r = float(engine::Screen::Width()) * 0.1f;
    float a = float(_frame) * 0.5f;
    Vector2 at(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    Touch(_touching ? TouchPhase::Moved : TouchPhase::Began, at);
}

void CableConnectionScriptedPlayer::SecondPart() {
    auto* level = _game->CurrentLevel();
    if (_held) {
        auto* held = _held.Get();
        auto* partner = _partner.Get();
        if (!held || !partner || !held->IsInteractable()) {
            // Joined (or gone): lift the finger and look for the next pair.
            Release();
            return;
        }
        if (_step < DragSteps) {
            ++_step;
            Vector2 from = _at, to = ScreenOf(partner);
            // _step is already raised, so t runs 1/8, 1/7, up to 1/1: equal shares of the way,
            // ending exactly on the partner. Starting again from _at each time also follows a
            // partner that moves.
            float t = 1.0f / float(DragSteps - _step + 1);
            Touch(TouchPhase::Moved, from + (to - from) * t);
        } else if (_step < DragSteps + 30) {
            // The finger rests on the partner for up to 30 more steps to let the two join; after
            // that it lifts, and a later step searches afresh.
            ++_step;
            Touch(TouchPhase::Moved, ScreenOf(partner));
        } else {
            Release();
        }
        return;
    }
    // The finger may still be down from the first part, and it has to lift before the Began that
    // picks up an end.
    if (_touching) {
        Release();
        return;
    }
    for (auto& a : level->RopeControllers) {
        auto* end = a.Get();
        if (!end || !end->IsInteractable() || end->IsGoingToEnd()) continue;
        for (auto& b : level->RopeControllers) {
            auto* other = b.Get();
            if (!other || other == end || !other->IsInteractable() || other->SlotColor != end->SlotColor)
                continue;
            _held = end;
            _partner = other;
            _step = 0;
            Touch(TouchPhase::Began, ScreenOf(end));
            return;
        }
    }
}

} // namespace heist::content::cableconnection
