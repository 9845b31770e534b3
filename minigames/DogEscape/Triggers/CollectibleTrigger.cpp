/*
 * Fires the pick-up's collect animation and schedules a delayed call that deactivates its object.
 */
#include "minigames/DogEscape/Triggers/CollectibleTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

void CollectibleTrigger::Collect() {
    if (auto* a = _animator.Get()) a->SetTrigger(CollectTrigger);
    // Held as a Ref and tested when the delay ends, since the object may be gone or inactive by
    // then.
    engine::Ref<engine::GameObject> self(GetGameObject());
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), HideAfterSeconds, [self] {
        if (auto* go = self.Get(); go && go->ActiveSelf()) go->SetActive(false);
    });
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
