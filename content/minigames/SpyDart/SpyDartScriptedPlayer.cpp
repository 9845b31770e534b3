/*
 * Flies the corridor with one injected finger. On each Step it compares the model's position with
 * the one wanted at the flight's current z, and drags the finger in proportion to the error. The
 * touch begins once steering has been open for some frames, moves on every later step, and ends
 * through Release when the flight is over or the player is destroyed.
 */
#include "content/minigames/SpyDart/SpyDartScriptedPlayer.h"

#include "content/minigames/SpyDart/SpyDartTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "minigames/SpyDart/BoomerangBehaviour.h"
#include "minigames/SpyDart/BoomerangController.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"

namespace heist::content::spydart {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

SpyDartScriptedPlayer::SpyDartScriptedPlayer(SD::SpyDartMinigameManager& game, bool win)
    : _game(&game), _win(win) {}

SpyDartScriptedPlayer::~SpyDartScriptedPlayer() {
    Release();
}

// A losing run aims at one fixed point. A winning run takes the last route entry whose FromZ has
// been passed, so the route must be in rising z: with entries from 0, 10 and 20, z = 12 picks the
// second.
Vector2 SpyDartScriptedPlayer::WantedAt(float z) const {
    if (!_win) return {0.0f, -0.8f};
    Vector2 wanted;
    for (auto& p : Route())
        if (z >= p.FromZ) wanted = p.Position;
    return wanted;
}

bool SpyDartScriptedPlayer::Done() const {
    auto* game = _game.Get();
    auto* controller = game ? game->_controller.Get() : nullptr;
    auto* behaviour = controller ? controller->_behaviour.Get() : nullptr;
    // A missing game, controller or behaviour also counts as done, so the script cannot wait
    // forever on something destroyed.
    return !behaviour || behaviour->HasHit();
}

void SpyDartScriptedPlayer::Release() {
    // Sends the end only while a touch is open, so repeated calls from Step and the destructor
    // inject it once.
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

void SpyDartScriptedPlayer::Step() {
    auto* game = _game.Get();
    auto* controller = game ? game->_controller.Get() : nullptr;
    if (!controller || Done()) {
        Release();
        return;
    }
    if (!controller->IsSteering()) return;
    if (!_touching) {
        // Counts only the frames in which steering is open.
        if (++_readyFrames < FramesBeforeTouch) return;
        _finger = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.35f);
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    auto* flight = controller->_forwardMovementTransform.Get();
    auto* model = controller->CharacterModel.Get();
    if (!flight || !model) return;
    Vector3 at = model->GetTransform()->Position();
    Vector2 wanted = WantedAt(flight->Position().z);
    Vector2 error(wanted.x - at.x, wanted.y - at.y);
    // Used as world units per pixel, to turn the error into a finger movement. At 0.05, an error
    // of 1 unit asks for 20 * Gain pixels before the clamp. The fallback avoids dividing by zero.
    float perPixel = controller->_stepSize > 0 ? controller->_stepSize : 0.05f;
    Vector2 step(Mathf::Clamp(error.x * Gain / perPixel, -MaxPixelsPerFrame, MaxPixelsPerFrame),
                 Mathf::Clamp(error.y * Gain / perPixel, -MaxPixelsPerFrame, MaxPixelsPerFrame));
    _finger = _finger + step;
    engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
}

} // namespace heist::content::spydart
