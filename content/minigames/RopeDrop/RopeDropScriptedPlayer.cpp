/*
 * Plays one level through injected touches. The script is the ReleaseAt list of the level whose
 * number stands in the running level's name. Each Step sends at most one touch change, and
 * _touching remembers whether the finger is down, so a press is ended once, even when the player
 * is destroyed.
 */
#include "content/minigames/RopeDrop/RopeDropScriptedPlayer.h"

#include "content/minigames/RopeDrop/RopeDropLevelData.h"
#include "content/minigames/RopeDrop/RopeDropTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "minigames/RopeDrop/RopeDropCharacter.h"
#include "minigames/RopeDrop/RopeDropLevelData.h"
#include "minigames/RopeDrop/RopeDropMinigameManager.h"

#include <string>

namespace heist::content::ropedrop {

using engine::Input;
using engine::TouchPhase;

int RopeDropScriptedPlayer::LevelIndexOf(::RopeDrop::RopeDropMinigameManager& game) {
    auto* level = game.CurrentLevel();
    if (!level) return -1;
    const std::string& name = level->GetGameObject()->Name;
    const std::string prefix = LevelNamePrefix;
    if (name.rfind(prefix, 0) != 0) return -1;
    try {
        // A 3 after the prefix gives index 2. Text behind the digits is ignored by stoi; with no
        // number there it throws, which gives -1.
        return std::stoi(name.substr(prefix.size())) - 1;
    } catch (...) {
        return -1;
    }
}

RopeDropScriptedPlayer::RopeDropScriptedPlayer(::RopeDrop::RopeDropMinigameManager& game, bool win)
    : _game(&game), _win(win) {
    LoadScript();
}

void RopeDropScriptedPlayer::LoadScript() {
    auto* game = _game.Get();
    int index = game ? LevelIndexOf(*game) : -1;
    if (index < 0) return;
    const auto& levels = Levels();
    if (size_t(index) < levels.size()) _releases = levels[size_t(index)].ReleaseAt;
    // Set even when the index lies past the list; the heights stay empty then and the finger is
    // held to the end.
    _loaded = true;
}

RopeDropScriptedPlayer::~RopeDropScriptedPlayer() {
    Release();
}

engine::Vector2 RopeDropScriptedPlayer::Finger() const {
    return engine::Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.35f);
}

void RopeDropScriptedPlayer::Press() {
    Input::InjectTouch(FingerId, TouchPhase::Began, Finger());
    _touching = true;
}

void RopeDropScriptedPlayer::Release() {
    if (_touching) Input::InjectTouch(FingerId, TouchPhase::Ended, Finger());
    _touching = false;
}

void RopeDropScriptedPlayer::Step() {
    auto* game = _game.Get();
    // Made before the level is built (a benchmark does): read the script once it is.
    if (!_loaded) LoadScript();
    if (game && !game->CurrentLevel()) return;
    auto* thief = game ? game->Character() : nullptr;
    // A thief who takes no input ends the script, while a missing one just lifts the finger.
    if (!thief || !thief->IsInteractable()) {
        if (thief) _done = true;
        Release();
        return;
    }
    if (!_win) {
        if (_touching)
            Release();
        else
            Press();
        return;
    }
    if (!_touching) {
        if (!thief->IsSwinging()) Press();
        return;
    }
    // At or below rather than equal, as one frame's drop can skip the exact height: 40.3 followed
    // by 39.8 still releases for 40.
    if (_next < _releases.size() && thief->GetTransform()->Position().y <= _releases[_next]) {
        ++_next;
        Release();
    }
}

} // namespace heist::content::ropedrop
