/*
 * Plays a round by injecting one touch and watching how the owner and the thief respond. Step
 * chooses on each call whether to press, keep holding or lift, and carries over the finger's state
 * and two counters of consecutive steps. A winning hold ends shortly after the owner turns, a
 * losing one goes on through his look. When the game is gone, finished or has an outcome, Step
 * just lifts the finger.
 */
#include "content/minigames/StealData/StealDataScriptedPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "minigames/StealData/StealData_Gameplay.h"
#include "minigames/StealData/StealData_Level.h"
#include "minigames/StealData/StealData_Minigame.h"
#include "minigames/StealData/StealData_Owner.h"
#include "minigames/StealData/StealData_Thief.h"

namespace heist::content::stealdata {

using engine::Input;
using engine::TouchPhase;

void StealDataScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

bool StealDataScriptedPlayer::Done() const {
    auto* game = _game.Get();
    return !game || game->HasOutcome();
}

bool StealDataScriptedPlayer::OwnerTurning() const {
    auto* game = _game.Get();
    auto* gameplay = game ? game->Gameplay() : nullptr;
    auto* level = gameplay ? gameplay->CurrentLevel() : nullptr;
    auto* owner = level ? level->Owner() : nullptr;
    // He is turning (his turn back is due) or already facing the room.
    return level && owner && (level->IsOwnerLooking() || owner->HasPendingSafe());
}

void StealDataScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || game->HasOutcome() || game->IsFinished()) {
        Release();
        return;
    }
    bool turning = OwnerTurning();
    // Counts consecutive steps of turning: with ReactionFrames at 3, a winning finger lifts on the
    // third.
    _seenTurning = turning ? _seenTurning + 1 : 0;
    if (_touching) {
        if (_win && _seenTurning >= ReactionFrames) Release();
        // A hold the game never took up (it began under a micro game's
        // screen) steals nothing and is never busted: press afresh.
        auto* gameplay = game->Gameplay();
        auto* level = gameplay ? gameplay->CurrentLevel() : nullptr;
        auto* thief = level ? level->Thief() : nullptr;
        bool taken = !thief || thief->IsMoving() || level->IsThiefStealing();
        // A step in which the thief moves or steals clears the count, so only 30 untaken steps in
        // a row give up the press.
        _unseenFrames = taken ? 0 : _unseenFrames + 1;
        if (!_win && _unseenFrames >= UnseenHoldFrames) Release();
        return;
    }
    _unseenFrames = 0;
    // A winning press waits until the owner has turned away again.
    if (turning && _win) return;
    _finger = engine::Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.45f);
    Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
    _touching = true;
}

} // namespace heist::content::stealdata
