/*
 * Solves a KeyDots level by dragging one pin at a time to its ghost with injected touches. Step
 * advances by one frame per call: it waits, puts the finger down, slides it, holds until the pin
 * settles, then moves to the next pin. Order fixes the sequence once, as soon as a level exists.
 */
#include "content/minigames/KeyDots/KeyDotsScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "minigames/KeyDots/KeyDots_Dots.h"
#include "minigames/KeyDots/KeyDots_Gameplay.h"
#include "minigames/KeyDots/KeyDots_Level.h"
#include "minigames/KeyDots/KeyDots_MinigameManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace heist::content::keydots {

using engine::Input;
using engine::TouchPhase;

KeyDotsScriptedPlayer::KeyDotsScriptedPlayer(KeyDots_MinigameManager& game) : _game(&game) {}

KeyDotsScriptedPlayer::~KeyDotsScriptedPlayer() {
    Release();
}

// Ends the touch at the finger's last position. Calling it with no touch down does nothing, so the
// destructor can call it after Step already has.
void KeyDotsScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

engine::Vector2 KeyDotsScriptedPlayer::ScreenOf(float x, float y, float z) const {
    engine::Vector3 s = _game->MiniGameCamera()->WorldToScreenPoint(engine::Vector3(x, y, z));
    return {s.x, s.y};
}

// Returns false until the level exists, and Step then tries again on its next call. A pin is
// marked as seen before its drivers are visited, so even looped links end.
bool KeyDotsScriptedPlayer::Order() {
    if (_ordered) return true;
    auto* game = _game.Get();
    auto* gameplay = game ? game->_gameplay.Get() : nullptr;
    auto* level = gameplay ? gameplay->currentLevel.Get() : nullptr;
    if (!level) return false;
    // Drivers before the pins they drive: a later drag then moves no pin already placed.
    std::vector<KeyDots_Dots*> seen;
    std::function<void(KeyDots_Dots*)> visit = [&](KeyDots_Dots* dot) {
        if (!dot || std::find(seen.begin(), seen.end(), dot) != seen.end()) return;
        seen.push_back(dot);
        for (auto& link : dot->_whoEffectThis)
            visit(link._dot.Get());
        _order.push_back(dot);
    };
    for (auto& ref : level->_dots)
        visit(ref.Get());
    _ordered = true;
    return true;
}

void KeyDotsScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || game->IsFinished() || !game->MiniGameCamera() || !Order()) return;
    if (_next >= _order.size()) {
        // A pass that left a pin off its ghost (a link moved it, or the drag
        // missed) goes round again rather than leaving the level waiting.
        bool placed = std::all_of(_order.begin(), _order.end(), [](const engine::Ref<KeyDots_Dots>& d) {
            return !d.Get() || (d->IsInside() && d->DistanceToGhost() < 0.3f);
        });
        if (placed) return;
        _next = 0;
    }
    auto* pin = _order[_next].Get();
    if (!pin) {
        ++_next;
        return;
    }
    ++_frames;
    if (!_touching) {
        if (_frames < FramesBeforeStart) return;
        // A pin already on its ghost is skipped without a touch, and the next one is looked at
        // four steps later.
        if (pin->IsInside() && pin->DistanceToGhost() < 0.3f) {
            ++_next;
            _frames = FramesBeforeStart - 4;
            return;
        }
        engine::Vector3 p = pin->GetTransform()->Position();
        _from = ScreenOf(p.x, p.y, p.z);
        // Only the height differs between the two points, so the drag follows the pin's vertical
        // track.
        _to = ScreenOf(p.x, pin->GhostHeight(), p.z);
        _finger = _from;
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        _frames = 0;
        return;
    }
    // The last sliding frame has t = 1 and lands exactly on the target. After it the finger stays
    // down without moving.
    if (_frames <= FramesSliding) {
        float t = float(_frames) / float(FramesSliding);
        _finger = _from + (_to - _from) * t;
        Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
        return;
    }
    // The frame limit keeps a pin that never settles from blocking the rest; the check at the end
    // of the pass sends the player round again.
    bool settled = std::abs(pin->Height() - pin->GhostHeight()) < CloseEnough;
    if (settled || _frames > FramesSliding + MaxFramesHeld) {
        Release();
        ++_next;
        _frames = FramesBeforeStart - 8;
    }
}

} // namespace heist::content::keydots
