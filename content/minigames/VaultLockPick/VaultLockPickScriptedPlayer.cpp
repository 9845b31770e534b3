/*
 * Drives the dial with injected touches, as a small state machine kept in _touching: it waits
 * until the dial is ready, then drags one stroke until that ends. Dial() looks the current dial up
 * afresh through the game each time, so no pointer to it is held between steps. Release ends an
 * open touch and can be called repeatedly; the destructor calls it, so a finger is not left down.
 */
#include "content/minigames/VaultLockPick/VaultLockPickScriptedPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "minigames/VaultLockPick/TurnableVaultLockBehaviour.h"
#include "minigames/VaultLockPick/VaultLockLevelManager.h"
#include "minigames/VaultLockPick/VaultLockPickMinigameManager.h"

#include <cmath>

namespace heist::content::vaultlockpick {

VaultLockPickScriptedPlayer::VaultLockPickScriptedPlayer(VL::VaultLockPickMinigameManager& game)
    : _game(&game) {}

VaultLockPickScriptedPlayer::~VaultLockPickScriptedPlayer() {
    Release();
}

VL::TurnableVaultLockBehaviour* VaultLockPickScriptedPlayer::Dial() const {
    auto* game = _game.Get();
    auto* level = game ? game->CurrentLevel() : nullptr;
    return level ? level->_turnableVaultLockBehaviour.Get() : nullptr;
}

// A missing game, level or dial counts as done. Index PlaceCount is still in play; the vault is
// finished once the index has passed it.
bool VaultLockPickScriptedPlayer::Done() const {
    auto* dial = Dial();
    return !dial || dial->CurrentPasswordIndex > VL::TurnableVaultLockBehaviour::PlaceCount;
}

void VaultLockPickScriptedPlayer::Release() {
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

void VaultLockPickScriptedPlayer::Lift() {
    Release();
    _readyFrames = 0;
}

void VaultLockPickScriptedPlayer::Step() {
    auto* dial = Dial();
    if (!dial || Done()) {
        Release();
        return;
    }
    if (_touching) {
        // Found: the dial stops and moves on to the next place.
        if (dial->CurrentPasswordIndex != _strokeIndex || !dial->IsEnabled() ||
            ++_strokeFrames > MaxStrokeFrames) {
            Lift();
            return;
        }
        _finger = _finger + _direction * PixelsPerFrame;
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
        return;
    }
    if (!dial->IsEnabled() || dial->IsShowingHint() == false) {
        _readyFrames = 0;
        return;
    }
    if (++_readyFrames < FramesBeforeTouch) return;
    float a = dial->CurrentCorrectAngle() * float(M_PI) / 180.0f;
    _direction = engine::Vector2(std::cos(a), std::sin(a));
    engine::Vector2 centre(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f);
    // The press lies 160 pixels short of the centre, so at 5 pixels a frame the finger reaches it
    // on the 32nd move.
    _finger = centre - _direction * LeadPixels;
    engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
    _touching = true;
    _strokeFrames = 0;
    _strokeIndex = dial->CurrentPasswordIndex;
}

} // namespace heist::content::vaultlockpick
