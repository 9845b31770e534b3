/*
 * Plays a level by injecting touches, one swipe after another from a list. Step is a small state
 * machine to be called once a frame: it waits until the board is built and the dots have rested,
 * presses at the screen's centre, drags over several frames, lifts, and waits again. The touch
 * flag tells waiting from dragging, and Release is the one place that lifts the finger.
 */
#include "content/minigames/DotSync/DotSyncScriptedPlayer.h"

#include "content/minigames/DotSync/DotSyncParts.h"
#include "content/minigames/DotSync/DotSyncTemplates.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "minigames/DotSync/Dot.h"
#include "minigames/DotSync/DotSyncLevelData.h"
#include "minigames/DotSync/DotSyncMinigame.h"

namespace heist::content::dotsync {

using DotSync::Direction;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

DotSyncScriptedPlayer::DotSyncScriptedPlayer(DotSync::DotSyncMinigame& game, std::vector<Direction> swipes)
    : _game(&game), _swipes(std::move(swipes)) {}

// Takes the swipes from the solution of the level now built, so that level must exist already.
// Without a tag or with an index out of range the list stays empty, which callers can test for.
DotSyncScriptedPlayer::DotSyncScriptedPlayer(DotSync::DotSyncMinigame& game) : _game(&game) {
    auto* level = game.CurrentLevel();
    auto* tag = level ? level->GetComponent<DotSyncLevelTag>() : nullptr;
    const auto& levels = Levels();
    if (!tag || tag->LevelIndex < 0 || size_t(tag->LevelIndex) >= levels.size()) return;
    _swipes = levels[size_t(tag->LevelIndex)].Solution;
}

DotSyncScriptedPlayer::~DotSyncScriptedPlayer() {
    // A player destroyed in mid-drag would otherwise leave its injected finger down.
    Release();
}

void DotSyncScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

Vector2 DotSyncScriptedPlayer::SwipeVector(Direction direction) {
    Vector2 way;
    switch (direction) {
    case Direction::Up:
        way = Vector2(0, 1);
        break;
    case Direction::Down:
        way = Vector2(0, -1);
        break;
    case Direction::Right:
        way = Vector2(1, 0);
        break;
    case Direction::Left:
        way = Vector2(-1, 0);
        break;
    case Direction::UpRight:
        way = Vector2(1, 1);
        break;
    case Direction::UpLeft:
        way = Vector2(-1, 1);
        break;
    case Direction::DownRight:
        way = Vector2(1, -1);
        break;
    case Direction::DownLeft:
        way = Vector2(-1, -1);
        break;
    case Direction::Default:
        break;
    }
    // Normalizing gives diagonals the same length as straight swipes: (1, 1) becomes about (0.71,
    // 0.71) before scaling.
    return way.Normalized() * SwipePixels;
}

// A game that is gone counts as unsettled, so no press follows; dots that are gone are passed
// over.
bool DotSyncScriptedPlayer::Settled() const {
    auto* game = _game.Get();
    if (!game) return false;
    for (auto& ref : game->Dots())
        if (auto* dot = ref.Get(); dot && dot->IsMoving()) return false;
    return true;
}

void DotSyncScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || game->IsFinished()) {
        Release();
        return;
    }
    if (_touching) {
        // Moves ride in the frames after the press, a fifth of the way each.
        ++_dragFrame;
        Vector2 way = SwipeVector(_swipes[_next]);
        _finger = _start + way * (float(_dragFrame) / float(DragFrames));
        // Steps 1 to DragFrames send a move each; the step after them lifts the finger and goes on
        // to the next swipe.
        if (_dragFrame <= DragFrames) {
            Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
            return;
        }
        Release();
        ++_next;
        _settleFrames = 0;
        return;
    }
    if (_next >= _swipes.size() || !game->IsBoardBuilt()) return;
    if (!Settled()) {
        _settleFrames = 0;
        return;
    }
    // The count covers consecutive resting frames only, since any moving dot sets it back to 0.
    // The press comes on the frame that reaches SettleFrames.
    if (++_settleFrames < SettleFrames) return;
    _start = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f);
    _finger = _start;
    _dragFrame = 0;
    Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
    _touching = true;
}

} // namespace heist::content::dotsync
