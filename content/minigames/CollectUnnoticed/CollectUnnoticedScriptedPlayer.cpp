/*
 * Drives the game through injected touches alone, one Step at a time. A Step either carries on the
 * drag in progress or looks for a new item to grab, and the finger's place, the drag count and the
 * carried item last from one Step to the next. Whenever the game is over or its level is gone, the
 * finger is lifted first.
 */
#include "content/minigames/CollectUnnoticed/CollectUnnoticedScriptedPlayer.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Gameplay.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Item.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Level.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"

namespace heist::content::collectunnoticed {

using engine::Input;
using engine::TouchPhase;

// Does nothing without a finger down, so it may be called at any time and each Began gets a single
// Ended.
void CollectUnnoticedScriptedPlayer::Release() {
    if (!_touching) return;
    Input::InjectTouch(FingerId, TouchPhase::Ended, _finger);
    _touching = false;
}

bool CollectUnnoticedScriptedPlayer::Done() const {
    auto* game = _game.Get();
    return !game || game->HasOutcome();
}

CollectUnnoticed_Level* CollectUnnoticedScriptedPlayer::Level() const {
    auto* game = _game.Get();
    auto* gameplay = game ? game->GamePlay() : nullptr;
    return gameplay ? gameplay->CurrentLevel() : nullptr;
}

// Takes the first item in the level's order that is neither bagged nor on its way; null means none
// is left to pick.
CollectUnnoticed_Item* CollectUnnoticedScriptedPlayer::NextItem() const {
    auto* level = Level();
    if (!level) return nullptr;
    for (auto& ref : level->Items())
        if (auto* item = ref.Get(); item && !item->IsCollected() && !item->IsFlyingToBag()) return item;
    return nullptr;
}

engine::Vector2 CollectUnnoticedScriptedPlayer::ScreenOf(const engine::Vector3& world) const {
    auto* game = _game.Get();
    auto* camera = game ? game->MiniGameCamera() : nullptr;
    if (!camera) return {};
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void CollectUnnoticedScriptedPlayer::Step() {
    auto* game = _game.Get();
    auto* level = Level();
    if (!game || !level || game->HasOutcome() || game->IsFinished()) {
        Release();
        return;
    }
    bool looking = level->IsOwnerLooking();
    // Zero while he looks and on the first step after he turns, then the seconds since. As
    // _wasLooking starts true, the first step counts as a fresh turn.
    _safeFor = looking ? 0.0f : (_wasLooking ? 0.0f : _safeFor + engine::Time::DeltaTime());
    _wasLooking = looking;

    if (_touching) {
        auto* item = _carried.Get();
        auto* drop = level->BagDropPoint();
        if (!item || !drop) {
            Release();
            return;
        }
        // Carry it a little way toward the bag, then let go: it flies in by itself.
        engine::Vector2 bag = ScreenOf(drop->Position());
        // Dividing by the steps left plus one gives even steps: 1/9 of the gap, then 1/8 of the
        // rest, down to 1/2 on the eighth. With the bag still on screen, the finger ends 8/9 of
        // the way there.
        _finger = _finger + (bag - _finger) * (1.0f / float(DragFrames - _dragFrame + 1));
        if (++_dragFrame < DragFrames) {
            Input::InjectTouch(FingerId, TouchPhase::Moved, _finger);
            return;
        }
        // The eighth position goes out with the Ended touch, not as a Moved one.
        Release();
        _carried = nullptr;
        return;
    }
    // One item at a time: the last must be in the bag first.
    for (auto& ref : level->Items())
        if (auto* other = ref.Get(); other && other->IsFlyingToBag()) return;
    auto* item = NextItem();
    if (!item) return;
    // To win, a pick must start within 0.9 seconds of his turning away; later than that, it waits
    // for his next turn. To lose, neither test applies.
    if (_win && (looking || _safeFor > SafeWindow)) return;
    _carried = item;
    _dragFrame = 0;
    _finger = ScreenOf(item->GetTransform()->Position());
    Input::InjectTouch(FingerId, TouchPhase::Began, _finger);
    _touching = true;
}

} // namespace heist::content::collectunnoticed
