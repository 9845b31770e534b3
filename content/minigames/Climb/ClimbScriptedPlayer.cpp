/*
 * Drives a level through injected touches alone, reading the thief's state but never setting it. A
 * step makes at most one touch event, so a climb from one beam runs over several steps: finger
 * down at the screen's centre, one push sideways, a wait, then the lift. The two flags _touching
 * and _pushed hold the place in that sequence, and Release resets both.
 */
#include "content/minigames/Climb/ClimbScriptedPlayer.h"

#include "content/minigames/Climb/ClimbLevelTag.h"
#include "content/minigames/Climb/ClimbTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "minigames/Climb/Climb_Gameplay.h"
#include "minigames/Climb/Climb_Minigame.h"
#include "minigames/Climb/Climb_Thief.h"
#include "minigames/shared/JoystickRatio_InputBase.h"

namespace heist::content::climb {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

ClimbScriptedPlayer::ClimbScriptedPlayer(Climb_Minigame& game, bool win) : _game(&game), _win(win) {}

ClimbScriptedPlayer::~ClimbScriptedPlayer() {
    Release();
}

const ClimbPlan* ClimbScriptedPlayer::Plan() const {
    auto* game = _game.Get();
    auto* gameplay = game ? game->GamePlay() : nullptr;
    auto* level = gameplay ? gameplay->CurrentLevel() : nullptr;
    auto* tag = level ? level->GetComponent<ClimbLevelTag>() : nullptr;
    const auto& plans = Levels();
    // The negative test must come before the cast, since size_t(-1) would turn an unset tag into a
    // huge index.
    if (!tag || tag->PlanIndex < 0 || size_t(tag->PlanIndex) >= plans.size()) return nullptr;
    return &plans[size_t(tag->PlanIndex)];
}

void ClimbScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
    _pushed = false;
}

void ClimbScriptedPlayer::Step() {
    auto* game = _game.Get();
    auto* gameplay = game ? game->GamePlay() : nullptr;
    auto* thief = gameplay ? gameplay->Thief() : nullptr;
    const ClimbPlan* plan = Plan();
    bool decided = game && game->DecidedOutcome() != Climb_Minigame::Outcome::None;
    if (!game || !thief || !plan || game->IsFinished() || decided) {
        // Only a decided outcome counts as done; a missing thief or plan just lifts the finger,
        // and a later step can carry on.
        _done = decided;
        Release();
        return;
    }
    // In the air the thief takes no touch; on the last beam the goal has him.
    int beam = gameplay->currentHolderIndex;
    if (!thief->TouchEnabled() || beam + 1 >= int(plan->Beams.size())) {
        Release();
        return;
    }
    bool intoWire = !_win && beam == plan->Wire;
    int side = FacingSide(*plan, beam) * (intoWire ? -1 : 1);
    ::Position tip = side > 0 ? ::Position::RightTip : ::Position::LeftTip;
    MoveStatus ready = side > 0 ? MoveStatus::ReadyRight : MoveStatus::ReadyLeft;
    // At the wire the finger stays down even if he is ready at the tip, as letting go would stop
    // the walk into it.
    if (_touching && !intoWire && thief->Position() == tip && thief->Status() == ready) {
        Release();
        return;
    }
    if (!_touching) {
        _finger = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f);
        Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
        _touching = true;
        _pushed = false;
        return;
    }
    if (_pushed) return; // held still: he goes on walking
    // With a radius of 100 the finger moves 60 to the chosen side, as Push is 0.6.
    float radius = thief->_input ? thief->_input->DpadRadius()
                                 : JoystickRatio_InputBase::RadiusForScreenWidth(engine::Screen::Width());
    _finger = _finger + Vector2(float(side) * Push * radius, 0.0f);
    Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
    _pushed = true;
}

} // namespace heist::content::climb
