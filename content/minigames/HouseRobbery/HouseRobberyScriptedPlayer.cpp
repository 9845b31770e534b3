/*
 * Plays the game by injecting taps on the valuables. Each Step does at most one thing: notice the
 * end, lift the finger, or press the next uncollected valuable, so a press and its release fall in
 * separate steps.
 */
#include "content/minigames/HouseRobbery/HouseRobberyScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "minigames/HouseRobbery/HouseRobberyCollectible.h"
#include "minigames/HouseRobbery/HouseRobberyLevelData.h"
#include "minigames/HouseRobbery/HouseRobberyMinigameManager.h"

namespace heist::content::houserobbery {

using ::HouseRobbery::HouseRobberyCollectible;
using ::HouseRobbery::HouseRobberyMinigameManager;

HouseRobberyScriptedPlayer::HouseRobberyScriptedPlayer(HouseRobberyMinigameManager& game) : _game(&game) {}

HouseRobberyScriptedPlayer::~HouseRobberyScriptedPlayer() {
    Release();
}

void HouseRobberyScriptedPlayer::Release() {
    // Ends the touch where it began. The flag makes a repeated call harmless, so the destructor
    // sends no stray release.
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

engine::Vector2 HouseRobberyScriptedPlayer::ScreenOf(const HouseRobberyCollectible& valuable) const {
    auto* camera = _game ? _game->MiniGameCamera() : nullptr;
    auto* collider = valuable.Collider();
    if (!camera) return {};
    engine::Transform* at = collider ? collider->GetTransform() : valuable.GetTransform();
    engine::Vector3 s = camera->WorldToScreenPoint(at->Position());
    return {s.x, s.y};
}

void HouseRobberyScriptedPlayer::Step() {
    auto* game = _game.Get();
    if (!game || _done) return;
    if (game->IsGameFinished()) {
        Release();
        _done = true;
        return;
    }
    if (_touching) {
        Release();
        return;
    }
    auto* level = game->CurrentLevel();
    // At the weight limit no more taps are made; later steps just wait for the game to finish.
    if (!level || !game->IsCameraSet() || float(game->CurrentWeight()) >= game->_maxWeight) return;
    if (++_frames < FramesBetweenTaps) return;
    // The search restarts from the front, so a valuable that a tap failed to collect is tapped
    // again.
    for (auto& ref : level->Collectibles) {
        auto* valuable = ref.Get();
        if (!valuable || valuable->IsCollected()) continue;
        _finger = ScreenOf(*valuable);
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        _frames = 0;
        return;
    }
}

} // namespace heist::content::houserobbery
