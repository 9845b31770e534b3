/*
 * Turns the running level's stored tap places into injected touches, one finger down and then up.
 * The constructor copies the taps of the track found through the level object's name, and Step
 * compares the next one with the runner's z. _next only moves forward, so the taps have to be in
 * ascending z.
 */
#include "content/minigames/DogEscape/DogEscapeScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "minigames/DogEscape/DogEscapeController.h"
#include "minigames/DogEscape/DogEscapeLevel.h"
#include "minigames/DogEscape/DogEscapeMinigameManager.h"
#include "minigames/DogEscape/MovementController.h"
#include "minigames/DogEscape/PlayerController.h"

#include <string>

namespace heist::content::dogescape {

namespace DE = MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts;
using engine::Input;
using engine::TouchPhase;

// The object name carries a one-based number, so "Track3" gives 2; no level, another prefix or no
// number after it gives -1.
int DogEscapeScriptedPlayer::TrackIndexOf(DE::DogEscapeMinigameManager& game) {
    auto* controller = game.Controller();
    auto* level = controller ? controller->CurrentLevel() : nullptr;
    if (!level) return -1;
    const std::string& name = level->GetGameObject()->Name;
    const std::string prefix = "Track";
    if (name.rfind(prefix, 0) != 0) return -1;
    try {
        return std::stoi(name.substr(prefix.size())) - 1;
    } catch (...) {
        return -1;
    }
}

DogEscapeScriptedPlayer::DogEscapeScriptedPlayer(DE::DogEscapeMinigameManager& game, bool win)
    : _game(&game) {
    int index = TrackIndexOf(game);
    const auto& tracks = Tracks();
    // Left empty for a losing run or an unknown track, which makes Done true from the start.
    if (win && index >= 0 && size_t(index) < tracks.size()) _taps = tracks[size_t(index)].Taps;
}

DogEscapeScriptedPlayer::~DogEscapeScriptedPlayer() {
    Release();
}

engine::Vector2 DogEscapeScriptedPlayer::Finger() const {
    return engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.4f);
}

void DogEscapeScriptedPlayer::Release() {
    if (_touching) Input::InjectTouch(FingerId, TouchPhase::Ended, Finger());
    _touching = false;
}

void DogEscapeScriptedPlayer::Step() {
    // The finger lifts on the call after it went down, and that call starts no tap, so two taps
    // begin at least two calls apart.
    if (_touching) {
        Release();
        return;
    }
    auto* game = _game.Get();
    auto* controller = game ? game->Controller() : nullptr;
    if (!controller || !controller->IsRunning() || _next >= _taps.size()) return;
    auto* player = controller->CurrentPlayer();
    auto* movement = player ? player->MovementControl() : nullptr;
    if (!movement) return;
    if (movement->GetTransform()->Position().z < _taps[_next]) return;
    ++_next;
    Input::InjectTouch(FingerId, TouchPhase::Began, Finger());
    _touching = true;
}

} // namespace heist::content::dogescape
