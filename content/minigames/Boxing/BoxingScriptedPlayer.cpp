/*
 * Plays one tap over several Step calls: touch down, hold, lift. The destructor also lifts, so no
 * injected finger stays down.
 */
#include "content/minigames/Boxing/BoxingScriptedPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace heist::content::boxing {

using engine::Input;
using engine::TouchPhase;

BoxingScriptedPlayer::BoxingScriptedPlayer(
    MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts::EnemyBehaviour& enemy)
    : _enemy(&enemy) {}

BoxingScriptedPlayer::~BoxingScriptedPlayer() {
    Release();
}

void BoxingScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

bool BoxingScriptedPlayer::Done() const {
    auto* enemy = _enemy.Get();
    // An opponent that no longer exists also counts as done, but a finger still down never does.
    return !_touching && (!enemy || (enemy->Dead() && engine::Time::TimeScale() == 1.0f));
}

void BoxingScriptedPlayer::Step() {
    if (_touching) {
        if (++_held >= FramesHeld) Release();
        return;
    }
    auto* enemy = _enemy.Get();
    if (!enemy || enemy->Dead()) return;
    // Counting pauses while the finger is down, so taps start 24 + 2 = 26 steps apart.
    if (++_frames < FramesBetweenTaps) return;
    _frames = 0;
    _held = 0;
    _finger = engine::Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f);
    Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
    _touching = true;
    ++_taps;
}

} // namespace heist::content::boxing
