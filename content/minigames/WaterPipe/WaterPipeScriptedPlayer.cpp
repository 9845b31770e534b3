/*
 * Plays the grid by injected touches: each Step either counts a held tap or looks for the next
 * piece whose light look is active and presses on it. NextWrong picks the target, Step presses,
 * and Release lifts the finger, after the hold and on destruction.
 */
#include "content/minigames/WaterPipe/WaterPipeScriptedPlayer.h"

#include "engine/input/Input.h"
#include "minigames/WaterPipe/PipeCellBehaviour.h"
#include "minigames/WaterPipe/WaterPipeLevelBehaviour.h"
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"

namespace heist::content::waterpipe {

using namespace GameMechBehaviours::MiniGames::WaterPipe;
using engine::Input;
using engine::TouchPhase;

WaterPipeScriptedPlayer::WaterPipeScriptedPlayer(WaterPipeMinigameManager& game) : _game(&game) {}

WaterPipeScriptedPlayer::~WaterPipeScriptedPlayer() {
    Release();
}

void WaterPipeScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

PipeCellBehaviour* WaterPipeScriptedPlayer::NextWrong() const {
    auto* game = _game.Get();
    auto* level = game ? game->CurrentLevel.Get() : nullptr;
    if (!level) return nullptr;
    // The first match in list order is taken, not the nearest.
    for (auto& ref : level->_allPipes)
        if (auto* pipe = ref.Get(); pipe && pipe->_lightPipe && pipe->_lightPipe->ActiveSelf()) return pipe;
    return nullptr;
}

bool WaterPipeScriptedPlayer::Done() const {
    auto* game = _game.Get();
    // A game that is gone counts as done, but a finger still down does not.
    return !_touching && (!game || game->isLevelCompleted);
}

void WaterPipeScriptedPlayer::Step() {
    if (_touching) {
        // Raised before the test, so with FramesHeld 3 the lift comes on the third Step after the
        // press.
        if (++_held >= FramesHeld) {
            Release();
            _frames = 0;
        }
        return;
    }
    auto* game = _game.Get();
    if (!game || game->IsFinished() || game->isLevelCompleted || !game->MiniGameCamera()) return;
    PipeCellBehaviour* pipe = NextWrong();
    // A turn still running: a player waits for it.
    if (!pipe || !pipe->TapOk()) {
        // The wait starts over, so the tap comes on the twelfth ready frame counted from here.
        _frames = 0;
        return;
    }
    if (++_frames < FramesBeforeTap) return;
    engine::Vector3 s = game->MiniGameCamera()->WorldToScreenPoint(pipe->GetTransform()->Position());
    _finger = engine::Vector2(s.x, s.y);
    Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
    _touching = true;
    _held = 0;
}

} // namespace heist::content::waterpipe
