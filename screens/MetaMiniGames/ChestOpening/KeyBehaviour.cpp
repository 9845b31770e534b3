/*
 * Keeps a key's used flag and plays the matching animation.
 */
#include "screens/MetaMiniGames/ChestOpening/KeyBehaviour.h"

#include "engine/core/GameObject.h"

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

void KeyBehaviour::UseKey() {
    _isUsed = true;
    Fire(UseTrigger);
}

void KeyBehaviour::ResetKey() {
    _isUsed = false;
    Fire(ResetTrigger);
}

void KeyBehaviour::Fire(std::string_view trigger) {
    auto* animator = _animator.Get();
    // The room resets its keys before it activates itself, so the animator may be inactive; the
    // flag has changed by then and just the trigger is skipped.
    if (animator && animator->IsActiveAndEnabled()) animator->SetTrigger(trigger);
}

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
